// The built program as a process on an Xvfb display, without and with a
// window manager: single instance, the files beside the executable, start
// and close.

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "Require.h"
#include "TempFolder.h"
#include "TestTexts.h"

namespace {

using texts::kTitle;
const std::string kExchange = texts::kHeader + "\r\nA\r\n3\r\nB\r\nC\r\nD\r\n";

std::string lineOf(const std::string& text, int index)
{
    std::size_t start = 0;
    for (int i = 0; i < index && start != std::string::npos; ++i)
        start = text.find("\r\n", start) == std::string::npos ? std::string::npos : text.find("\r\n", start) + 2;
    return start == std::string::npos ? std::string() : text.substr(start, text.find("\r\n", start) - start);
}

class ProgramTest : public testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override
    {
        m_display = std::make_unique<XDisplay>(GetParam());
        ASSERT_TRUE(m_display->ok()) << "no Xvfb display";
        install("k731z");
    }

    void install(const std::string& name)
    {
        m_exe = m_folder.file(name);
        std::filesystem::copy_file(K731Z_PATH, m_exe, std::filesystem::copy_options::overwrite_existing);
    }

    Process start() { return Process({ m_exe }, { "DISPLAY=" + m_display->name() }); }

    // Starts a copy and waits until its palette is on the screen.
    Process startShown()
    {
        Process program = start();
        EXPECT_TRUE(WaitFor([&] { return !shownPalette(program).empty(); })) << "the palette did not appear";
        return program;
    }

    // The copy's palette window on the screen, or empty.
    std::string shownPalette(const Process& program) const { return VisibleWindow(*m_display, program.pid(), kTitle); }
    std::string palette(const Process& program) const
    {
        return Require(shownPalette(program), "the palette of process " + std::to_string(program.pid()));
    }
    int visibleTitled() const
    {
        const std::string ids = m_display->shell("xdotool search --onlyvisible --name Tovel");
        return static_cast<int>(std::count(ids.begin(), ids.end(), '\n'));
    }
    void press(const std::string& window, const std::string& keys) const
    {
        m_display->shell(
            managed() ? "xdotool windowactivate --sync " + window : "xdotool windowfocus --sync " + window);
        m_display->shell("xdotool key --clearmodifiers " + keys);
    }
    std::string presetFile() const { return ReadBytes(m_folder.file("k731z.dat")); }

    bool managed() const { return GetParam() != WindowManager::None; }

    std::unique_ptr<XDisplay> m_display;
    TempFolder m_folder;
    std::string m_exe;
};

TEST_P(ProgramTest, ACopyAloneRunsAndSavesItsPresetsOnAltX)
{
    Process program = startShown();
    EXPECT_EQ(visibleTitled(), 1);
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("k731.dat"))); // nothing is written until a change
    press(palette(program), "alt+x");
    EXPECT_EQ(program.wait(), 0);
    const std::string saved = presetFile();
    EXPECT_EQ(saved, "196\r\n104\r\n193\r\n115\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_P(ProgramTest, ASecondCopyClosesAtOnceAndTouchesNeitherFile)
{
    const std::string presets = "200\n150\n250\n160\n0\n1\nP\n0\n0\n0\n";
    WriteBytes(m_folder.file("k731z.dat"), presets);
    WriteBytes(m_folder.file("k731.dat"), kExchange);
    const auto before = std::filesystem::last_write_time(m_folder.file("k731.dat"));
    Process first = startShown();
    const std::string firstPalette = palette(first);
    for (int round = 0; round < 2; ++round) {
        Process second = start();
        EXPECT_EQ(second.wait(), 0);
        EXPECT_TRUE(first.running());
        if (round == 0) {
            EXPECT_EQ(visibleTitled(), 1);
        }
        // The first copy is neither activated nor told; the second may meet it minimised too.
        m_display->shell("xdotool windowminimize --sync " + firstPalette);
    }
    EXPECT_EQ(ReadBytes(m_folder.file("k731.dat")), kExchange);
    EXPECT_EQ(std::filesystem::last_write_time(m_folder.file("k731.dat")), before);
    EXPECT_EQ(presetFile(), presets);
    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(presetFile(), "200\r\n150\r\n250\r\n160\r\n0\r\n1\r\nP\r\n0\r\n0\r\n0\r\n")
        << "the copy that ran alone saves on SIGTERM";
}

struct ForeignCase {
    const char* name;
    std::string title;
    std::vector<std::string> options;
    bool blocks;
};

class ForeignWindows : public ProgramTest { };

TEST_P(ForeignWindows, OnlyAVisibleUnownedWindowWithTheExactTitleBlocksTheStart)
{
    const std::vector<ForeignCase> cases = {
        { "exact", kTitle, {}, true },
        { "no_blank", "[Tovel]k731：四角の作図", {}, false },
        { "other_case", "[tovel] k731：四角の作図", {}, false },
        { "hidden", kTitle, { "hidden" }, false },
        { "owned", kTitle, { "owned" }, false },
    };
    for (const ForeignCase& foreign : cases) {
        SCOPED_TRACE(foreign.name);
        const std::string ready = m_folder.file(std::string("ready-") + foreign.name);
        std::vector<std::string> argv = { FOREIGN_WINDOW_PATH, foreign.title };
        argv.insert(argv.end(), foreign.options.begin(), foreign.options.end());
        Process window(argv, { "DISPLAY=" + m_display->name() }, ready);
        ASSERT_TRUE(WaitFor([&] { return ReadBytes(ready) == "ready\n"; }));
        if (managed() && foreign.blocks) {
            // A window manager shows a window once it has taken it in.
            ASSERT_TRUE(WaitFor([&] { return visibleTitled() == 1; }));
        }
        Process program = start();
        if (foreign.blocks) {
            EXPECT_EQ(program.wait(), 0);
            EXPECT_FALSE(std::filesystem::exists(m_folder.file("k731z.dat")));
        } else {
            EXPECT_TRUE(WaitFor([&] { return !shownPalette(program).empty(); }));
            program.signal(SIGTERM);
            EXPECT_EQ(program.wait(), 0);
            EXPECT_TRUE(std::filesystem::exists(m_folder.file("k731z.dat")));
            std::filesystem::remove(m_folder.file("k731z.dat"));
        }
    }
}

TEST_P(ProgramTest, ACopyUnderAnotherNameKeepsAPresetFileOfItsOwn)
{
    install("other");
    Process program = startShown();
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("other.dat")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("k731z.dat")));
}

TEST_P(ProgramTest, UnderTheNameK731TheExchangeFileStaysTheDrawingCommands)
{
    install("k731");
    WriteBytes(m_folder.file("k731.dat"), kExchange);
    Process program = startShown();
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    EXPECT_EQ(ReadBytes(m_folder.file("k731.dat")), kExchange);
}

TEST_P(ProgramTest, PositionsAndLayoutComeBackFromThePresetFile)
{
    WriteBytes(m_folder.file("k731z.dat"), "300\r\n200\r\n-20\r\n40\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
    Process program = startShown();
    const std::string geometry = m_display->shell("xwininfo -id " + palette(program));
    EXPECT_NE(geometry.find("Width: 185"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: 246"), std::string::npos) << geometry;
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    // The outer corner goes out and comes back through the window system unchanged.
    EXPECT_EQ(presetFile(), "300\r\n200\r\n-20\r\n40\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_P(ProgramTest, TypingRewritesTheExchangeFile)
{
    Process program = startShown();
    const std::string window = palette(program);
    m_display->shell("xdotool mousemove --window " + window + " 100 28 click 1");
    press(window, "ctrl+a");
    m_display->shell("xdotool type --delay 30 12");
    EXPECT_TRUE(WaitFor([&] { return lineOf(ReadBytes(m_folder.file("k731.dat")), 1) == "12"; }));
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

TEST_P(ProgramTest, TwentyCopiesStartedAtOnceLeaveAtMostOneRunning)
{
    const std::string presets = "1\n2\n3\n4\n0\n0\n0\n0\n0\n";
    WriteBytes(m_folder.file("k731z.dat"), presets);
    WriteBytes(m_folder.file("k731.dat"), kExchange);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Process> copies;
        for (int i = 0; i < 20; ++i)
            copies.push_back(start());
        const auto running
            = [&] { return std::count_if(copies.begin(), copies.end(), [](Process& p) { return p.running(); }); };
        EXPECT_TRUE(WaitFor([&] { return running() <= 1; }, 30s)) << running() << " copies still run";
        // Settle: a copy that still runs must stay the only one.
        std::this_thread::sleep_for(300ms);
        EXPECT_LE(running(), 1);
        for (Process& copy : copies) {
            const bool survivor = copy.running();
            copy.signal(SIGKILL);
            // Every copy that closed by itself closed cleanly, not by a crash.
            EXPECT_EQ(copy.wait(), survivor ? 128 + SIGKILL : 0) << "copy " << copy.pid();
        }
        EXPECT_EQ(ReadBytes(m_folder.file("k731z.dat")), presets);
        EXPECT_EQ(ReadBytes(m_folder.file("k731.dat")), kExchange);
    }
}

TEST_P(ProgramTest, TheDrawingCommandOnlyEverReadsAWholeFile)
{
    Process program = startShown();
    const std::string window = palette(program);
    m_display->shell("xdotool mousemove --window " + window + " 100 28 click 1");
    std::atomic<bool> typing = true;
    std::atomic<int> reads = 0;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (typing) {
            const std::string bytes = ReadBytes(m_folder.file("k731.dat"));
            ++reads;
            if (!bytes.empty()
                && (bytes.rfind(kExchange.substr(0, 25), 0) != 0 || std::count(bytes.begin(), bytes.end(), '\n') != 6))
                ++torn;
        }
    });
    const std::string keys(1000, '5');
    m_display->shell("xdotool type --delay 1 " + keys);
    EXPECT_TRUE(WaitFor([&] { return lineOf(ReadBytes(m_folder.file("k731.dat")), 1).size() >= 1000; }, 30s));
    typing = false;
    reader.join();
    EXPECT_GT(reads, 100);
    EXPECT_EQ(torn, 0);
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

class WithWindowManager : public ProgramTest { };

TEST_P(WithWindowManager, TheDialogLiesAboveThePaletteWhichReturnsOnTopAfterwards)
{
    Process program = startShown();
    const std::string window = palette(program);
    const auto above
        = [&] { return m_display->shell("xprop -id " + window + " _NET_WM_STATE").find("ABOVE") != std::string::npos; };
    EXPECT_TRUE(WaitFor(above));
    press(window, "alt+s");
    std::string dialog;
    ASSERT_TRUE(WaitFor([&] {
        dialog = VisibleWindow(*m_display, program.pid(), kTitle, window);
        return !dialog.empty();
    }));
    EXPECT_TRUE(WaitFor([&] { return !above(); }));
    const std::string stacking = m_display->shell("xprop -root _NET_CLIENT_LIST_STACKING");
    const auto hex = [](const std::string& id) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%lx", std::stoul(id));
        return std::string(text);
    };
    EXPECT_LT(stacking.find(hex(window)), stacking.find(hex(dialog))) << stacking;
    press(dialog, "Escape");
    EXPECT_TRUE(WaitFor([&] { return VisibleWindow(*m_display, program.pid(), kTitle, window).empty(); }));
    EXPECT_TRUE(WaitFor(above));
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

// Centres of controls in the dialog's client area, as the classic style lays
// out its tab pages; a unit group fills its left column first.
struct DialogPoint {
    int x;
    int y;
};
constexpr DialogPoint kXField { 262, 59 };
constexpr DialogPoint kYField { 262, 147 };
constexpr DialogPoint kXPaperMm { 200, 112 };
constexpr DialogPoint kAddButton { 194, 238 };
constexpr DialogPoint kDivisionField { 266, 59 };
constexpr DialogPoint kOkButton { 52, 268 };
// The palette's first and fourth lists, in its client area (horizontal layout).
constexpr DialogPoint kOffsetList { 100, 26 };
constexpr DialogPoint kDivisionList { 640, 26 };

TEST_P(WithWindowManager, PresetsAddedInTheDialogAreOfferedAndSurviveARestart)
{
    std::string exchange;
    {
        Process program = startShown();
        const std::string window = palette(program);
        press(window, "alt+s");
        std::string dialog;
        ASSERT_TRUE(WaitFor([&] {
            dialog = VisibleWindow(*m_display, program.pid(), kTitle, window);
            return !dialog.empty();
        }));
        const auto clickAt = [&](const std::string& target, DialogPoint point) {
            m_display->shell("xdotool mousemove --window " + target + " " + std::to_string(point.x) + " "
                + std::to_string(point.y) + " click 1");
        };
        const auto typeAt = [&](DialogPoint point, const std::string& text) {
            clickAt(dialog, point);
            m_display->shell("xdotool key ctrl+a type --delay 20 " + text);
        };
        press(dialog, "alt+1");
        typeAt(kXField, "10");
        clickAt(dialog, kXPaperMm);
        typeAt(kYField, "20");
        clickAt(dialog, kAddButton);
        press(dialog, "alt+3");
        typeAt(kDivisionField, "7");
        clickAt(dialog, kAddButton);
        clickAt(dialog, kOkButton);
        ASSERT_TRUE(WaitFor([&] { return VisibleWindow(*m_display, program.pid(), kTitle, window).empty(); }));

        clickAt(window, kOffsetList);
        m_display->shell("xdotool key Down Down");
        EXPECT_TRUE(WaitFor([&] {
            return lineOf(ReadBytes(m_folder.file("k731.dat")), 1) == "10\x90\x7D\x90\xA1mm,20";
        })) << testing::PrintToString(ReadBytes(m_folder.file("k731.dat")));
        m_display->shell("xdotool windowmove --sync " + window + " 120 300");
        press(window, "alt+x");
        EXPECT_EQ(program.wait(), 0);
    }
    const std::string saved = presetFile();
    EXPECT_NE(saved.find("\r\n1\r\n10\x90\x7D\x90\xA1mm,20\r\n0\r\n1\r\n7\r\n0\r\n"), std::string::npos)
        << testing::PrintToString(saved);
    EXPECT_NE(lineOf(saved, 0), "196") << "the palette was moved";

    Process again = startShown();
    const std::string window = palette(again);
    m_display->shell("xdotool mousemove --window " + window + " " + std::to_string(kDivisionList.x) + " "
        + std::to_string(kDivisionList.y) + " click 1 key Down Down");
    EXPECT_TRUE(WaitFor([&] { return lineOf(ReadBytes(m_folder.file("k731.dat")), 4) == "7"; }));
    again.signal(SIGTERM);
    EXPECT_EQ(again.wait(), 0);
    EXPECT_EQ(presetFile(), saved);
}

const auto kDesktops = testing::Values(WindowManager::None, WindowManager::Openbox, WindowManager::IceWM);
const auto kDesktopName = [](const testing::TestParamInfo<WindowManager>& row) { return Name(row.param); };

INSTANTIATE_TEST_SUITE_P(Desktop, ProgramTest, kDesktops, kDesktopName);
INSTANTIATE_TEST_SUITE_P(Desktop, WithWindowManager, testing::Values(WindowManager::Openbox), kDesktopName);
INSTANTIATE_TEST_SUITE_P(Desktop, ForeignWindows, kDesktops, kDesktopName);

} // namespace
