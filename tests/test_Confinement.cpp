// What the process tests touch besides their own folders: their X servers
// keep to the display numbers K731_TEST_DISPLAYS gives, every display's
// processes get a home of that display's own, and a run of the tests leaves
// the user's home as it was.

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ProgramRun.h"
#include "TempFolder.h"
#include "XvfbServer.h"

namespace fs = std::filesystem;

namespace {

// The value of one variable of an environment list, or empty.
std::string valueOf(const std::vector<std::string>& environment, const std::string& name)
{
    for (const std::string& variable : environment) {
        if (variable.rfind(name + "=", 0) == 0)
            return variable.substr(name.size() + 1);
    }
    return {};
}

// Sets an environment variable for one test and gives it back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

int number(const std::string& display)
{
    return std::stoi(display.substr(1));
}

TEST(Confinement, ATestDisplayKeepsToTheRangeGivenAndPassesOverANumberInUse)
{
    const std::string first = UnusedDisplay();
    ASSERT_FALSE(first.empty());
    Process other({ "Xvfb", first, "-nolisten", "tcp" }, {});
    ASSERT_TRUE(WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(number(first))); }));
    const std::string next = UnusedDisplay();
    if (next.empty())
        GTEST_SKIP() << "K731_TEST_DISPLAYS leaves no second free display here";

    const ScopedVariable range(
        "K731_TEST_DISPLAYS", std::to_string(number(first)) + "-" + std::to_string(number(next)));
    const XDisplay display(WindowManager::None);
    EXPECT_EQ(display.name(), next);
}

TEST(Confinement, EachDisplayHasAHomeOfItsOwnThatGoesWithIt)
{
    std::string home;
    std::string runtime;
    {
        const XDisplay one(WindowManager::None);
        const XDisplay other(WindowManager::None);
        ASSERT_TRUE(one.ok() && other.ok());
        home = valueOf(one.environment(), "HOME");
        runtime = valueOf(one.environment(), "XDG_RUNTIME_DIR");
        EXPECT_NE(home, valueOf(other.environment(), "HOME"));
        for (const std::string& folder : { home, runtime }) {
            struct stat status { };
            ASSERT_EQ(::stat(folder.c_str(), &status), 0) << folder;
            EXPECT_EQ(status.st_mode & 07777, 0700U) << folder;
        }
        EXPECT_EQ(valueOf(one.environment(), "XDG_CACHE_HOME").rfind(home + "/", 0), 0U);
        EXPECT_EQ(one.shell("printenv HOME"), home + "\n");
    }
    EXPECT_FALSE(fs::exists(home));
    EXPECT_FALSE(fs::exists(runtime));
}

// The program and both window managers, as a developer's make test runs
// them, with a home that stands for the developer's: nothing may appear in it.
TEST(Confinement, ARunOfProcessTestsLeavesTheRealHomeUntouched)
{
    TempFolder home;
    TempFolder logs;
    const std::string h = home.path();
    Process run({ fs::read_symlink("/proc/self/exe").string(),
                    "--gtest_filter=Desktop/ProgramTest.TypingRewritesTheExchangeFile/*" },
        { "HOME=" + h, "XDG_CONFIG_HOME=" + h + ".config", "XDG_CACHE_HOME=" + h + ".cache",
            "XDG_DATA_HOME=" + h + ".local/share", "XDG_STATE_HOME=" + h + ".local/state" },
        logs.file("out"), logs.file("errors"));
    ASSERT_EQ(run.wait(2min), 0) << ReadBytes(logs.file("out"));
    std::string written;
    for (const auto& entry : fs::recursive_directory_iterator(h))
        written += entry.path().string() + "\n";
    EXPECT_EQ(written, "");
}

} // namespace
