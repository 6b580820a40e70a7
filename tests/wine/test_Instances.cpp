// k731z.exe under Wine, from outside: the one running copy, a copy that
// closes without touching a file, the windows of other programs that block
// the start, copies started at once, and every way of closing the palette.

#include <filesystem>
#include <thread>

#include "ForeignTitles.h"
#include "RowName.h"
#include "TestTexts.h"
#include "WinePalette.h"

namespace {

using texts::kTitleCp932;

const std::string kExchange = texts::kHeader + "\r\nA\r\n3\r\nB\r\nC\r\nD\r\n";
// Read with LF line ends, saved with CR LF: a save can be told from none.
const std::string kPresetsRead = "250\n150\n260\n170\n0\n1\nP\n0\n0\n0\n";
const std::string kPresetsSaved = "250\r\n150\r\n260\r\n170\r\n0\r\n1\r\nP\r\n0\r\n0\r\n0\r\n";

using Instances = WinePalette;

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
                const std::vector<Hwnd> found = probe().find(Cp932Of(foreign.title), "K731ForeignWindow");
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

} // namespace
