#include "TestHome.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;

TestHome::TestHome()
{
    fs::create_directories(K731_TEST_HOMES);
    std::string pattern = std::string(K731_TEST_HOMES) + "/display-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    m_folder = pattern;
    m_home = m_folder + "/home";
    m_runtime = m_folder + "/runtime";
    for (const std::string& folder : { m_home, m_runtime }) {
        fs::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
    }
}

TestHome::~TestHome()
{
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

std::vector<std::string> TestHome::environment() const
{
    // The base folders too, since a user's own XDG_CACHE_HOME or
    // XDG_CONFIG_HOME would lead a window manager back into the real home.
    return { "HOME=" + m_home, "XDG_RUNTIME_DIR=" + m_runtime, "XDG_CONFIG_HOME=" + m_home + "/.config",
        "XDG_CACHE_HOME=" + m_home + "/.cache", "XDG_DATA_HOME=" + m_home + "/.local/share",
        "XDG_STATE_HOME=" + m_home + "/.local/state" };
}
