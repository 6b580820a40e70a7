// The palette's rules on a plain window: the start-up order with both files,
// the layout of the panels, the value entry and the re-arranging after the
// dialog. The Qt and the Windows palette both run these rules; their own
// tests drive the real windows.

#include <gtest/gtest.h>

#include "ExchangeFile.h"
#include "LineFile.h"
#include "PaletteSession.h"
#include "PaletteView.h"
#include "RowName.h"
#include "TempFolder.h"
#include "TestTexts.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

// A coordinate that was not given is logged as "-", so "palette to 10,-" moves the left edge
// alone.
std::string optional(std::optional<std::int32_t> value)
{
    return value ? std::to_string(*value) : "-";
}

// Records what the rules ask of the window, one line a request.
class FakeView final : public PaletteView {
public:
    void moveWindow(PaletteWindow window, std::optional<std::int32_t> left, std::optional<std::int32_t> top) override
    {
        log.push_back(std::string(window == PaletteWindow::Palette ? "palette" : "dialog") + " to " + optional(left)
            + "," + optional(top));
    }
    // Fixed places, different from those in the tests' preset files, so a saved file shows whether
    // it took them from the window or from what was read.
    WindowPlaces places() const override { return { { 7, 8 }, { 9, 10 } }; }
    // The fourth panel is narrower, so a layout that multiplied one width by six would give 1110
    // instead of 1054.
    PanelSizes panelSizes() const override
    {
        return { { { 185, 41 }, { 185, 41 }, { 185, 41 }, { 129, 41 }, { 185, 41 }, { 185, 41 } } };
    }
    void placePanels(const PaletteArrangement& arrangement) override
    {
        // Only the total size is logged; the places of the single panels are checked on
        // ArrangePanels below.
        log.push_back(
            "client " + std::to_string(arrangement.client.width) + "x" + std::to_string(arrangement.client.height));
    }
    void reloadList(std::size_t list) override { log.push_back("reload " + std::to_string(list)); }
    // Lists are numbered 0 to 3 here without the base point, which has a request of its own.
    void showText(std::size_t list, const std::string& text) override
    {
        log.push_back("text " + std::to_string(list) + " " + text);
    }
    void showBasePoint(int item) override { log.push_back("base point " + std::to_string(item)); }
    void closePalette() override { log.push_back("close"); }
    // Starts no timer, so a test decides itself when the flush happens by calling
    // FlushExchangeFile().
    void flushExchangeFileIn(std::chrono::milliseconds delay) override
    {
        log.push_back("flush in " + std::to_string(delay.count()) + " ms");
    }
    bool listsItself() const override { return false; }

    std::vector<std::string> log;
};

// Each line ends in CR LF, the last one too; the tests compare the file byte for byte.
std::string exchangeBytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The presets are global, so they are emptied before and after each test to keep one test's lists
// out of the next.
class PaletteSessionTest : public testing::Test {
protected:
    void SetUp() override { ClearPresets(); }
    void TearDown() override { ClearPresets(); }

    // Takes the executable's path without an extension. The preset file is named after it,
    // k731z.dat, while the exchange file is k731.dat in the same folder.
    bool start() { return m_session.FormShow(m_folder.file("k731z")); }

    TempFolder m_folder;
    FakeView m_view;
    // Holds on to the view, so it is declared after it: members are built in this order and
    // destroyed in reverse.
    PaletteSession m_session { m_view };
};

TEST_F(PaletteSessionTest, StartUpMovesArrangesReadsAndShowsInThatOrder)
{
    // Four lines of window places, the screen type 1, then a count for each of the four lists
    // followed by its entries: one entry "5,5" and three empty lists.
    WriteBytes(m_folder.file("k731z.dat"), "10\r\n20\r\n30\r\n40\r\n1\r\n1\r\n5,5\r\n0\r\n0\r\n0\r\n");
    WriteBytes(m_folder.file("k731.dat"), exchangeBytes({ texts::kHeader, "1,2", "12", "3,4", "5", "6,7" }));
    ASSERT_TRUE(start());
    // Left and top are asked for separately. The values are shown in the file's order, which puts
    // the base point between text 0 and text 1.
    EXPECT_EQ(m_view.log,
        std::vector<std::string>({ "palette to 10,-", "palette to -,20", "dialog to 30,-", "dialog to -,40",
            "client 185x246", "reload 0", "reload 1", "reload 2", "reload 3", "text 0 1,2", "base point -1",
            "text 1 3,4", "text 2 5", "text 3 6,7" }));
    // The window is told -1 for a base point it has no item for, but the session keeps the 12 that
    // was read.
    EXPECT_EQ(m_session.currentValues().BasePoint, 12);
    EXPECT_EQ(OffsetList, std::vector<std::string>({ "5,5" }));
    EXPECT_EQ(ExeDir, m_folder.path());
    EXPECT_EQ(m_session.exchangeFileName(), m_folder.file("k731.dat"));
}

TEST_F(PaletteSessionTest, WithoutFilesTheWindowsStayAndTheDefaultsShow)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(m_view.log.front(), "palette to -,-");
    // The four moves come first, then the layout at index 4, four reloads, and the first text at
    // index 9.
    EXPECT_EQ(m_view.log.at(4), "client 1054x41");
    EXPECT_EQ(m_view.log.at(9), "text 0 " + texts::kUnspecified);
    EXPECT_EQ(m_view.log.at(10), "base point 0");
    EXPECT_FALSE(FileExists(m_folder.file("k731.dat")));
}

TEST_F(PaletteSessionTest, EveryChangeWritesAllFiveValues)
{
    ASSERT_TRUE(start());
    // List 1 is the third value in the file, because the base point stands between lists 0 and 1.
    // The file is read right after the call, so the write happens within it.
    m_session.TextChanged(1, "10,20");
    EXPECT_EQ(ReadBytes(m_folder.file("k731.dat")),
        exchangeBytes({ texts::kHeader, texts::kUnspecified, "0", "10,20", texts::kUnspecified, texts::kUnspecified }));
    m_session.BasePointPicked(8);
    // An empty text still takes up its line, so the file keeps its six lines.
    m_session.TextChanged(3, "");
    EXPECT_EQ(ReadBytes(m_folder.file("k731.dat")),
        exchangeBytes({ texts::kHeader, texts::kUnspecified, "8", "10,20", texts::kUnspecified, "" }));
}

TEST_F(PaletteSessionTest, OnlyTheDialogsOkArrangesThePaletteAgain)
{
    ASSERT_TRUE(start());
    m_view.log.clear();
    m_session.SettingsClosed(false);
    EXPECT_TRUE(m_view.log.empty());
    // Set directly in the global, so the new layout shows that SettingsClosed() reads it afresh.
    ScreenType = 1;
    m_session.SettingsClosed(true);
    // No text is sent again: after the dialog the lists are reloaded but the values in the fields
    // stay.
    EXPECT_EQ(
        m_view.log, std::vector<std::string>({ "client 185x246", "reload 0", "reload 1", "reload 2", "reload 3" }));
    EXPECT_FALSE(FileExists(m_folder.file("k731.dat")));
}

// Under the name k731 the preset file would be the exchange file, which
// stays the drawing command's.
TEST_F(PaletteSessionTest, AnExecutableNamedK731KeepsNoPresets)
{
    const std::string exchange = exchangeBytes({ texts::kHeader, "a", "1", "b", "c", "d" });
    WriteBytes(m_folder.file("k731.dat"), exchange);
    ASSERT_TRUE(m_session.FormShow(m_folder.file("k731")));
    EXPECT_EQ(m_session.presetFileName(), "");
    EXPECT_EQ(m_session.currentValues().OffsetText, "a");
    // With no preset name, neither this save nor the closing may write anything; the exchange file
    // has to come out byte for byte as it was.
    m_session.SavePresetFile(m_session.presetFileName());
    m_session.Closing();
    EXPECT_EQ(ReadBytes(m_folder.file("k731.dat")), exchange);
}

// A burst of changes asks for one flush; the next change after it, for another.
TEST_F(PaletteSessionTest, ChangesAskForOneFlushUntilItHasBeenMade)
{
    ASSERT_TRUE(start());
    // Drops the start-up requests, so only those caused by the changes are compared.
    m_view.log.clear();
    m_session.TextChanged(0, "1");
    m_session.BasePointPicked(2);
    m_session.TextChanged(0, "12");
    EXPECT_EQ(m_view.log, std::vector<std::string>({ "flush in 500 ms" }));
    // Making the flush clears the pending request, which is why the next change asks again.
    m_session.FlushExchangeFile();
    m_session.TextChanged(0, "123");
    EXPECT_EQ(m_view.log, std::vector<std::string>({ "flush in 500 ms", "flush in 500 ms" }));
}

// A file that holds more than the store may take is moved aside whole, once,
// and the presets are saved again; the lists before it are kept.
struct BoundsCase {
    const char* name;
    // Kept as text because it is put straight into the file as the count of the second list.
    const char* count;
};

class OutOfBounds : public PaletteSessionTest, public testing::WithParamInterface<BoundsCase> { };

TEST_P(OutOfBounds, APresetFileBeyondTheCapIsSetAsideAndTheNextSaveWritesANewOne)
{
    // One entry follows the count, so the file is refused for the number it announces, not for
    // what it holds.
    const std::string beyond = std::string("1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nkept\r\n") + GetParam().count + "\r\nx\r\n";
    WriteBytes(m_folder.file("k731z.dat"), beyond);
    // An older set-aside file is already there and must be replaced, not stand in the way.
    WriteBytes(m_folder.file("k731z.dat.bad"), "older");
    ASSERT_TRUE(start());
    EXPECT_EQ(ReadBytes(m_folder.file("k731z.dat.bad")), beyond);
    EXPECT_FALSE(FileExists(m_folder.file("k731z.dat")));
    m_session.SavePresetFile(m_session.presetFileName());
    // The places are the window's 7 to 10, not the 1 to 4 of the old file. "kept" was read before
    // the bad count and is saved, and the other three lists are empty.
    EXPECT_EQ(ReadBytes(m_folder.file("k731z.dat")), "7\r\n8\r\n9\r\n10\r\n0\r\n1\r\nkept\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(ReadBytes(m_folder.file("k731z.dat.bad")), beyond);
}

// The largest count still fits a 32-bit integer, so it must be stopped by the bound and not by a
// failed conversion.
INSTANTIATE_TEST_SUITE_P(Counts, OutOfBounds,
    testing::Values(BoundsCase { "just_past_the_cap", "65537" }, BoundsCase { "a_million", "1000000" },
        BoundsCase { "the_largest_int32", "2147483647" }),
    RowName());

struct Arrangement {
    const char* name;
    std::int32_t screenType;
    std::array<PanelPlace, 6> panels;
    PanelSize client;
};

class PanelArrangements : public testing::TestWithParam<Arrangement> { };

// Calls the calculation directly, with no window or session.
TEST_P(PanelArrangements, SideBySideForZeroStackedForAnyOther)
{
    const PanelSizes sizes { { { 185, 41 }, { 185, 41 }, { 185, 41 }, { 129, 41 }, { 185, 41 }, { 185, 41 } } };
    const PaletteArrangement arranged = ArrangePanels(GetParam().screenType, sizes);
    EXPECT_EQ(arranged.panels, GetParam().panels);
    EXPECT_EQ(arranged.client.width, GetParam().client.width);
    EXPECT_EQ(arranged.client.height, GetParam().client.height);
}

// Each top is the one before plus 41. It is shared by the rows that must all come out stacked,
// whatever their number.
constexpr std::array<PanelPlace, 6> kStacked { { { 0, 0 }, { 0, 41 }, { 0, 82 }, { 0, 123 }, { 0, 164 }, { 0, 205 } } };

// Stacked, the client is as wide as the widest panel, 185, although the fourth is only 129.
INSTANTIATE_TEST_SUITE_P(Layouts, PanelArrangements,
    testing::Values(Arrangement { "horizontal", 0,
                        { { { 0, 0 }, { 185, 0 }, { 370, 0 }, { 555, 0 }, { 684, 0 }, { 869, 0 } } }, { 1054, 41 } },
        Arrangement { "vertical", 1, kStacked, { 185, 246 } },
        Arrangement { "vertical_for_5", 5, kStacked, { 185, 246 } },
        Arrangement { "vertical_for_minus_1", -1, kStacked, { 185, 246 } }),
    RowName());

TEST(BasePoint, OnlyTheNineItemsAreShown)
{
    EXPECT_EQ(ShownBasePoint(0), 0);
    EXPECT_EQ(ShownBasePoint(8), 8);
    // 8 is the last item, so 9 and -1 are the nearest numbers outside on either side. Both give
    // -1, which a combo box takes as nothing selected.
    EXPECT_EQ(ShownBasePoint(9), -1);
    EXPECT_EQ(ShownBasePoint(-1), -1);
}

} // namespace
