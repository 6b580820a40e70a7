// make run's script as a user meets it through make, without any X display
// and on a desktop: it says where the palette went and how to see it, a
// second make run finds the running palette on that display, and Ctrl+C
// (SIGINT to the terminal's process group) saves and ends the palette, and
// takes a private display with it, without make reporting an error.

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

class RunScript : public testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(K731Z_PATH, m_folder.file("k731z"));
        WriteBytes(m_folder.file("Makefile"),
            "MAKEFLAGS += --no-print-directory\nrun:\n\t@" + std::string(K731_SOURCE_DIR) + "/scripts/run.sh "
                + m_folder.file("k731z") + "\n");
    }

    // What a failure leaves running: the runs' process groups and the private displays.
    void TearDown() override
    {
        for (pid_t group : m_groups)
            ::kill(-group, SIGKILL);
        m_displays.push_back(recordedDisplay().second);
        for (pid_t server : m_displays) {
            if (server > 1)
                ::kill(server, SIGKILL);
        }
    }

    // The private display that make run records, and its server.
    std::pair<std::string, pid_t> recordedDisplay() const
    {
        const std::string record = ReadBytes(m_folder.file(".private-display"));
        const std::size_t blank = record.find(' ');
        if (blank == std::string::npos)
            return { {}, 0 };
        return { record.substr(0, blank), std::atoi(record.c_str() + blank + 1) };
    }

    // make run as from a terminal, without X or on the desktop given: in a
    // session of its own, so that a Ctrl+C can go to its process group alone.
    Process makeRun(const std::string& name, const XDisplay* desktop = nullptr)
    {
        std::vector<std::string> argv = { "setsid", "env" };
        if (!desktop)
            argv.insert(argv.end(), { "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY" });
        argv.insert(argv.end(), { "make", "-f", m_folder.file("Makefile"), "run" });
        Process run(
            argv, desktop ? desktop->environment() : m_home.environment(), output(name), output(name + ".errors"));
        m_groups.push_back(run.pid());
        return run;
    }
    std::string output(const std::string& name) const { return m_folder.file(name + ".out"); }
    std::string said(const std::string& name) const
    {
        return ReadBytes(output(name)) + ReadBytes(output(name + ".errors"));
    }

    TempFolder m_folder;
    TestHome m_home;
    std::vector<pid_t> m_groups;
    std::vector<pid_t> m_displays;
};

TEST_F(RunScript, WithoutADisplayItExplainsFindsTheRunningPaletteAndEndsCleanlyOnCtrlC)
{
    Process first = makeRun("first");
    std::string display;
    ASSERT_TRUE(WaitFor([&] {
        display = recordedDisplay().first;
        return !display.empty() && !Shell("xdotool search --onlyvisible --class k731z", display).empty();
    })) << said("first");
    m_displays.push_back(recordedDisplay().second);
    const std::string first_said = said("first");
    for (const char* words : { "private virtual display, ", "nobody can see", "x11vnc -display", "Ctrl+C saves" })
        EXPECT_NE(first_said.find(words), std::string::npos) << words << " in:\n" << first_said;
    EXPECT_NE(first_said.find(display), std::string::npos) << first_said;
    EXPECT_EQ(first_said.find("pkill"), std::string::npos) << first_said;

    Process second = makeRun("second");
    EXPECT_EQ(second.wait(20s), 0) << said("second");
    m_displays.push_back(recordedDisplay().second);
    EXPECT_NE(said("second").find("A running palette was found on display " + display + ", so this copy closed"),
        std::string::npos)
        << said("second");
    EXPECT_TRUE(first.running());

    ::kill(-first.pid(), SIGINT);
    first.wait(20s);
    const std::string ended = said("first");
    EXPECT_NE(ended.find("The palette has ended."), std::string::npos) << ended;
    EXPECT_EQ(ended.find("Error"), std::string::npos) << ended;
    EXPECT_TRUE(fs::exists(m_folder.file("k731z.dat"))) << "the presets were not saved";
    EXPECT_FALSE(fs::exists(m_folder.file(".private-display")));
    EXPECT_EQ(Shell("xdpyinfo >/dev/null && echo reachable", display), "")
        << "the private display outlived the palette";
}

// On a desktop of some size the window tree is longer than one buffer of
// xwininfo's output, which a search that stops at its first match cut short.
TEST_F(RunScript, OnADesktopOfFortyWindowsASecondRunFindsTheRunningPalette)
{
    XDisplay desktop(WindowManager::Openbox);
    ASSERT_TRUE(desktop.ok());
    std::vector<Process> windows;
    for (int i = 0; i < 40; ++i)
        windows.emplace_back(
            std::vector<std::string> { FOREIGN_WINDOW_PATH, "window " + std::to_string(i) }, desktop.environment());
    ASSERT_TRUE(WaitFor([&] {
        const std::string ids = desktop.shell("xdotool search --onlyvisible --name '^window [0-9]+$'");
        return std::count(ids.begin(), ids.end(), '\n') == 40;
    }));

    Process first = makeRun("first", &desktop);
    ASSERT_TRUE(WaitFor([&] { return !desktop.shell("xdotool search --onlyvisible --class k731z").empty(); }))
        << said("first");
    Process second = makeRun("second", &desktop);
    EXPECT_EQ(second.wait(20s), 0) << said("second");
    EXPECT_NE(said("second").find("A running palette was found on display " + desktop.name() + ", so this copy closed"),
        std::string::npos)
        << said("second");

    ::kill(-first.pid(), SIGINT);
    first.wait(20s);
    EXPECT_NE(said("first").find("The palette has ended."), std::string::npos) << said("first");
}

} // namespace
