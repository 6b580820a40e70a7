// k731z.exe under Wine, from outside: the one running copy, a copy that
// closes without touching a file, the windows of other programs that block
// the start, copies started at once, and every way of closing the palette.

#include <filesystem>
#include <functional>
#include <thread>

#include "ForeignTitles.h"
#include "RowName.h"
#include "TestTexts.h"
#include "WinePalette.h"

namespace {

using texts::kTitleCp932;

const std::string kExchange = texts::kHeader + "\r\nA\r\n3\r\nB\r\nC\r\nD\r\n";
// Read with LF line ends, saved with CR LF: a save can be told from none.
// The horizontal palette lies wholly on the test's screen, 1280 wide.
const std::string kPresetsRead = "100\n150\n260\n170\n0\n1\nP\n0\n0\n0\n";
const std::string kPresetsSaved = "100\r\n150\r\n260\r\n170\r\n0\r\n1\r\nP\r\n0\r\n0\r\n0\r\n";

class Instances : public WinePalette {
public:
    void pressOnPalette(const std::string& names)
    {
        focus(m_palette);
        keys(names);
    }
    void clickControl(int id, int x, int y) { click(control(id), x, y); }
    // A click in the palette's caption, x pixels from its left edge or,
    // negative, from its right edge.
    void clickCaption(int x)
    {
        const WindowInfo palette = probe().info(m_palette);
        click(m_palette, x >= 0 ? x : palette.right - palette.left + x, (palette.clientY - palette.top) / 2 + 1);
    }
    // The Windows session ends, as at a log-off: Wine asks every program.
    void endSession() { Process(WineCommand(display(), codePage(), "wineboot", { "--end-session" }), {}).wait(30s); }
    using WineFixture::probe;
    using WinePalette::applicationWindow;
};

// The folder's name is held in the ANSI code page: "表示" at 932, whose
// first character's second byte is the path separator's, and "Café" at 1252.
std::string folderNamedInTheCodePage(CodePage codePage)
{
    return codePage == CodePage::Japanese ? "表示" : "Café";
}

TEST_P(Instances, ACopyAloneRunsFromItsOwnFolderWritesOnAChangeAndSavesOnAltX)
{
    startPalette(std::nullopt, std::nullopt, folderNamedInTheCodePage(codePage()));
    EXPECT_EQ(probe().count(kTitleCp932), 1) << "the application window alone counts";
    const WindowInfo palette = probe().info(m_palette);
    EXPECT_EQ(palette.owner, applicationWindow());
    EXPECT_TRUE(palette.topmost);
    EXPECT_FALSE(std::filesystem::exists(file("k731.dat"))) << "nothing is written until a change";
    keys("ctrl+a 1");
    EXPECT_TRUE(WaitFor([&] { return exchangeLine(1) == "1"; })) << exchangeLine(1);
    EXPECT_EQ(closeWithAltX(), 0);
    EXPECT_EQ(presetFile(), "196\r\n104\r\n193\r\n115\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

// The first copy may be minimised or show its dialog: the second meets it
// and closes, and the first goes on undisturbed.
TEST_P(Instances, ASecondCopyClosesAtOnceAndTouchesNeitherFile)
{
    startPalette(kPresetsRead, kExchange);
    const auto exchangeTime = std::filesystem::last_write_time(file("k731.dat"));
    const auto secondCopyCloses = [&](const char* when) {
        SCOPED_TRACE(when);
        Process second = startCopy();
        EXPECT_EQ(second.wait(30s), 0);
        EXPECT_EQ(probe().count(kTitleCp932), 1);
        EXPECT_EQ(ReadBytes(file("k731.dat")), kExchange);
        EXPECT_EQ(std::filesystem::last_write_time(file("k731.dat")), exchangeTime);
        EXPECT_EQ(presetFile(), kPresetsRead);
        EXPECT_TRUE(m_program.running());
    };
    secondCopyCloses("the first shown");
    probe().sysCommand(m_palette, "minimize");
    ASSERT_TRUE(WaitFor([&] { return !probe().info(m_palette).visible; })) << "the palette was not minimised";
    secondCopyCloses("the first minimised");
    probe().sysCommand(applicationWindow(), "restore");
    ASSERT_TRUE(WaitFor([&] { return probe().info(m_palette).visible; })) << "the palette did not come back";
    const Hwnd shown = openDialog();
    secondCopyCloses("the first showing its dialog");
    focus(shown);
    keys("Escape");
    ASSERT_TRUE(WaitFor([&] { return !probe().info(shown).visible; }));
    EXPECT_EQ(closeWithAltX(), 0);
    EXPECT_EQ(presetFile(), kPresetsSaved);
}

// Each way of closing the palette, after a change: the presets are saved and
// the exchange file is whole, once, and the program ends cleanly.
struct ClosePath {
    const char* name;
    std::function<void(Instances&)> close;
    // A window manager binds the key itself, and Wine's windows here are
    // not managed: it never reaches them.
    bool boundByWindowManagers = false;
};

TEST_P(Instances, EveryWayOfClosingSavesThePresetsAndEnds)
{
    const std::vector<ClosePath> paths = {
        { "alt_x", [](Instances& test) { test.pressOnPalette("alt+x"); } },
        { "button2", [](Instances& test) { test.clickControl(ids::Button(2), 40, 16); } },
        // From the first Tab stop back to the last, which Enter presses.
        { "enter_on_button2", [](Instances& test) { test.pressOnPalette("shift+Tab Return"); } },
        // Wine draws the caption's buttons, the close box rightmost.
        { "close_box", [](Instances& test) { test.clickCaption(-12); } },
        { "alt_f4", [](Instances& test) { test.pressOnPalette("alt+F4"); }, true },
        { "task_bar", [](Instances& test) { test.probe().sysCommand(test.applicationWindow(), "close"); } },
        { "session_end", [](Instances& test) { test.endSession(); } },
    };
    for (const ClosePath& path : paths) {
        if (path.boundByWindowManagers && std::get<0>(GetParam()) != WindowManager::None)
            continue;
        SCOPED_TRACE(path.name);
        startPalette(kPresetsRead);
        keys("ctrl+a 7");
        ASSERT_TRUE(WaitFor([&] { return exchangeLine(1) == "7"; })) << exchangeLine(1);
        path.close(*this);
        EXPECT_EQ(m_program.wait(30s), 0);
        EXPECT_EQ(presetFile(), kPresetsSaved);
        EXPECT_EQ(ReadBytes(file("k731.dat")),
            texts::kHeader + "\r\n7\r\n0\r\n" + texts::kUnspecified + "\r\n" + texts::kUnspecified + "\r\n"
                + texts::kUnspecified + "\r\n");
        EXPECT_EQ(ListFolder(m_folder.path()), "k731.dat k731z.dat k731z.exe ") << "no temporary is left";
        std::filesystem::remove(file("k731.dat"));
    }
}

class ManyCopies : public WinePalette { };

// Copies started at once: exactly one runs, and the others end cleanly
// without a window shown or a file written. A few rounds here, many in
// make soak.
TEST_P(ManyCopies, TwentyStartedAtOnceLeaveExactlyOneRunningAndTheOthersTouchNothing)
{
    install();
    WriteBytes(file("k731z.dat"), kPresetsRead);
    WriteBytes(file("k731.dat"), kExchange);
    const auto presetTime = std::filesystem::last_write_time(file("k731z.dat"));
    const auto exchangeTime = std::filesystem::last_write_time(file("k731.dat"));
    const std::string folder = ListFolder(m_folder.path());
    const int rounds = Rounds(1, 20);
    int exactlyOne = 0;
    int writes = 0;
    int unclean = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Process> copies;
        for (int i = 0; i < 20; ++i)
            copies.push_back(startCopy());
        const auto running = [&] {
            std::vector<Process*> found;
            for (Process& copy : copies) {
                if (copy.running())
                    found.push_back(&copy);
            }
            return found;
        };
        const auto palettes = [&] {
            int shown = 0;
            for (const Hwnd& palette : probe().find(kTitleCp932, kPaletteClass))
                shown += probe().info(palette).visible ? 1 : 0;
            return shown;
        };
        EXPECT_TRUE(WaitFor([&] { return running().size() == 1 && palettes() == 1; }, 60s))
            << running().size() << " copies run";
        // The copy that runs must stay the only one.
        std::this_thread::sleep_for(200ms);
        exactlyOne += running().size() == 1 && palettes() == 1 && probe().count(kTitleCp932) == 1 ? 1 : 0;
        for (Process& copy : copies) {
            if (!copy.running())
                unclean += copy.wait() == 0 ? 0 : 1;
        }
        const bool untouched = ReadBytes(file("k731z.dat")) == kPresetsRead && ReadBytes(file("k731.dat")) == kExchange
            && std::filesystem::last_write_time(file("k731z.dat")) == presetTime
            && std::filesystem::last_write_time(file("k731.dat")) == exchangeTime
            && ListFolder(m_folder.path()) == folder;
        writes += untouched ? 0 : 1;
        // The copy that ran ends without saving, so that every round starts alike.
        copies.clear();
        EXPECT_TRUE(WaitFor([&] { return probe().find(kTitleCp932).empty(); }, 30s)) << "a window outlived its copy";
    }
    EXPECT_EQ(exactlyOne, rounds) << "rounds with exactly one copy running";
    EXPECT_EQ(writes, 0) << "rounds in which a file changed";
    EXPECT_EQ(unclean, 0) << "copies that closed otherwise than cleanly";
    const std::string desktop = WineName(testing::TestParamInfo<std::tuple<WindowManager, CodePage>>(GetParam(), 0));
    const std::string of = " in " + std::to_string(rounds) + " rounds";
    ReportRow("Wine " + desktop, "20 copies at once: exactly one running", std::to_string(exactlyOne) + of);
    ReportRow("Wine " + desktop, "20 copies at once: rounds with a file written", std::to_string(writes) + of);
}

class ForeignWindows : public WinePalette { };

// The foreign window first, then the program: blocked, it ends at once
// without a file; otherwise it runs and saves.
TEST_P(ForeignWindows, OnlyAVisibleUnownedWindowWithTheExactTitleBlocksTheStart)
{
    for (const ForeignCase& foreign : kForeignCases) {
        SCOPED_TRACE(foreign.name);
        std::vector<std::string> arguments = { foreign.title };
        arguments.insert(arguments.end(), foreign.options.begin(), foreign.options.end());
        const Process window(
            WineCommand(display(), codePage(), MingwBuild() + "/k731_foreign_window.exe", arguments), {});
        const bool hidden = foreign.options == std::vector<std::string> { "hidden" };
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::vector<Hwnd> found = probe().find(Utf8ToCp932(foreign.title), "K731ForeignWindow");
                return !found.empty() && (hidden || probe().info(found.front()).visible);
            },
            30s))
            << "the foreign window did not show";
        if (foreign.blocks) {
            install();
            EXPECT_EQ(startCopy().wait(30s), 0);
            EXPECT_FALSE(std::filesystem::exists(file("k731z.dat")));
        } else {
            startPalette();
            EXPECT_EQ(closeWithAltX(), 0);
            EXPECT_TRUE(std::filesystem::exists(file("k731z.dat")));
        }
        std::filesystem::remove_all(m_folder.path());
        std::filesystem::create_directories(m_folder.path());
    }
}

INSTANTIATE_TEST_SUITE_P(Wine, Instances, K731_WINE_DESKTOPS, WineName);
INSTANTIATE_TEST_SUITE_P(Wine, ForeignWindows, K731_WINE_DESKTOPS, WineName);
// Once bare at code page 932 and once under openbox at 1252.
INSTANTIATE_TEST_SUITE_P(Wine, ManyCopies,
    testing::Values(std::make_tuple(WindowManager::None, CodePage::Japanese),
        std::make_tuple(WindowManager::Openbox, CodePage::Western)),
    WineName);

} // namespace
