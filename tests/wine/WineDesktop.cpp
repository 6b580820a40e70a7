/*
 * Runs Windows programs under Wine on an X display, steers them with xdotool and reads their
 * windows through one probe process. SetUp picks the display of the test's parameter, start copies
 * a program, launches it and polls the probe for its window, and the input helpers then work on
 * that display, so they need SetUp first. TearDown replaces the process and waits until no window
 * bears the last title. The displays and the probe are function-local statics that the tests of
 * one process share.
 */
#include "WineDesktop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "Require.h"

namespace {

constexpr char kWine[] = "/usr/lib/wine/wine64";

std::string environmentOr(const char* name, const std::string& otherwise)
{
    // A variable that is set but empty counts as unset, so the result is empty only if the
    // fallback is.
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}

} // namespace

std::string Name(CodePage codePage)
{
    return codePage == CodePage::Japanese ? "932" : "1252";
}

std::string MingwBuild()
{
    return environmentOr("K731_MINGW_BUILD", K731_SOURCE_DIR "/build-mingw");
}

const XDisplay& SharedDisplay(WindowManager windowManager)
{
    static std::map<WindowManager, std::unique_ptr<XDisplay>> displays;
    // A first use inserts a null pointer under this key, and the reference lets the new display be
    // stored in the map itself.
    std::unique_ptr<XDisplay>& display = displays[windowManager];
    if (!display)
        display = std::make_unique<XDisplay>(windowManager);
    return *display;
}

// The probe sends messages only, so any display does.
Probe& SharedProbe()
{
    // The display map is constructed while this argument is evaluated, before the probe, so at
    // exit the probe is destroyed first.
    static Probe probe(
        WineCommand(SharedDisplay(WindowManager::None), CodePage::Japanese, MingwBuild() + "/k731_probe.exe"));
    return probe;
}

// Through env, so that these settings win over the tests' own environment.
// The prefix and its settings are scripts/wine-session.sh's.
std::vector<std::string> WineCommand(
    const XDisplay& display, CodePage codePage, const std::string& program, const std::vector<std::string>& arguments)
{
    const std::string build = MingwBuild();
    const std::string locale = codePage == CodePage::Japanese ? "ja_JP.UTF-8" : "C.UTF-8";
    // env takes the NAME=value words up to the first word without "=", which is the command to
    // run. The empty value after "mscoree,mshtml=" disables both libraries.
    std::vector<std::string> command = { "env", "DISPLAY=" + display.name(), "LANG=" + locale, "LC_ALL=" + locale,
        "LOCPATH=" + build + "/locale", "WINEPREFIX=" + environmentOr("WINEPREFIX", build + "/wine-prefix"),
        "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=", kWine, program };
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

void WineFixture::SetUp()
{
    m_display = &SharedDisplay(std::get<0>(GetParam()));
    ASSERT_TRUE(m_display->ok()) << "no Xvfb display";
    ASSERT_TRUE(probe().running()) << "k731_probe.exe did not start";
}

// The program's windows are gone before the next test looks for its own.
void WineFixture::TearDown()
{
    m_program = Process();
    if (!m_title.empty()) {
        EXPECT_TRUE(WaitFor([&] { return probe().find(m_title).empty(); })) << "a window outlived its program";
    }
}

Hwnd WineFixture::start(
    const std::string& program, const std::string& title, const std::string& windowClass, const std::string& folder)
{
    const std::string into = folder.empty() ? m_folder.path() : m_folder.file(folder) + "/";
    std::filesystem::create_directories(into);
    m_programPath = into + program;
    // Without overwrite_existing a second start of the same program in one folder would throw.
    std::filesystem::copy_file(
        MingwBuild() + "/" + program, m_programPath, std::filesystem::copy_options::overwrite_existing);
    // Kept before the first try, so that TearDown waits for this title even if start fails.
    m_title = title;
    // Wine now and then fails a start, silently, that succeeds when tried
    // again; a fault of the program fails every try. Wine's first program
    // of a run starts its services, which takes seconds.
    constexpr int kTries = 3;
    std::vector<Hwnd> windows;
    for (int tried = 1; windows.empty() && tried <= kTries; ++tried) {
        m_program = Process(WineCommand(*m_display, codePage(), m_programPath), {});
        // The condition also stores what it finds, and it stops early when the program has ended,
        // so a failed start does not use up the 30 seconds.
        WaitFor([&] { return !(windows = probe().find(title, windowClass)).empty() || !m_program.running(); }, 30s);
        if (windows.empty())
            std::fprintf(stderr, "WineFixture: %s showed no window, try %d\n", program.c_str(), tried);
    }
    return Require(windows.empty() ? std::string() : windows.front(), "a window of " + program);
}

bool WineFixture::focusOnDisplay(const std::string& title) const
{
    // xdotool takes the name as a regular expression, so special characters are escaped and both
    // ends anchored: "a.b(1)" becomes "^a\.b\(1\)$". The test of c is there because strchr also
    // finds the terminating zero.
    std::string pattern = "^";
    for (const char c : title)
        pattern += std::string(std::strchr("\\^$.|?*+()[]{}", c) && c ? "\\" : "") + c;
    const std::string search
        = "xdotool search --onlyvisible --pid " + std::to_string(m_program.pid()) + " --name " + Quote(pattern + "$");
    std::string window;
    if (!WaitFor([&] { return !(window = m_display->shell(search)).empty(); }))
        return false;
    // xdotool prints one window per line, and the first is taken.
    m_display->shell("xdotool windowfocus --sync " + window.substr(0, window.find('\n')));
    return true;
}

void WineFixture::keys(const std::string& names) const
{
    m_display->shell("xdotool key --clearmodifiers --delay 4 " + names);
}

void WineFixture::click(const Hwnd& window, int x, int y) const
{
    // left and top are the window's outer corner, so x and y count from the frame, not the client
    // area: with left 40, x 10 clicks at 310 - 260 = 50 on the screen.
    const WindowInfo place = probe().info(window);
    m_display->shell(
        "xdotool mousemove " + std::to_string(place.left + x) + " " + std::to_string(place.top + y) + " click 1");
}

std::string WineName(const testing::TestParamInfo<std::tuple<WindowManager, CodePage>>& row)
{
    // Test names may hold only letters, digits and underscores, so the two parts are joined with
    // "_", giving names that end in "_932" or "_1252".
    return Name(std::get<0>(row.param)) + "_" + Name(std::get<1>(row.param));
}
