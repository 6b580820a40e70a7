// The settings dialog of k731z.exe under Wine, opened from the palette with
// real X input and read from outside: its form, the hand-over of the
// palette's texts, OK and every way of cancelling on the store as the
// preset file keeps it, the keys that close it, and its place.

#include <functional>

#include "DialogFixture.h"
#include "Require.h"
#include "TestTexts.h"

namespace {

using namespace form2;

using Dialog = DialogFixture;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// The preset file after its four position lines: orientation and lists.
std::vector<std::string> storeLines(const std::string& presetFile)
{
    const std::vector<std::string> lines = linesOf(presetFile);
    return lines.size() < 4 ? lines : std::vector<std::string>(lines.begin() + 4, lines.end());
}

// A control's place within another's, as the form gives it.
struct Placed {
    int id;
    int within;
    int left, top, width, height;
};

TEST_P(Dialog, IsMadeHiddenAndShownModalWithItsControlsAsDesigned)
{
    startPalette(PresetBytes(0, {}));
    const WindowInfo hidden = probe().info(m_dialog);
    EXPECT_FALSE(hidden.visible);
    EXPECT_TRUE(hidden.topmost) << "above the always-on-top palette when shown";
    EXPECT_NE(hidden.owner, "0");
    EXPECT_NE(hidden.owner, m_palette) << "owned by the application window";
    EXPECT_EQ(probe().info(hidden.owner).owner, "0");
    EXPECT_EQ(probe().text(m_dialog), texts::kTitleCp932);

    openSettings();
    const WindowInfo shown = probe().info(m_dialog);
    EXPECT_EQ(shown.clientWidth, 338);
    EXPECT_EQ(shown.clientHeight, 283);
    EXPECT_FALSE(probe().info(m_palette).enabled) << "the palette takes no input meanwhile";
    EXPECT_EQ(probe().text(control(kOk)), Utf8ToCp932("ＯＫ(&Y)"));
    EXPECT_EQ(probe().text(control(kCancel)), Utf8ToCp932("キャンセル(&N)"));
    EXPECT_EQ(probe().text(control(Button(5))), Utf8ToCp932("削除"));
    EXPECT_EQ(probe().text(control(Button(16))), Utf8ToCp932("追加登録"));
    EXPECT_EQ(probe().text(control(RadioItem(2, 3))), Utf8ToCp932("図寸ｍ"));
    EXPECT_EQ(probe().tab(control(kPageControl)), 0) << "the general sheet first";
    const std::vector<Placed> places = {
        { kPageControl, 0, 0, 0, 338, 254 },
        { Panel(1), 0, 0, 254, 338, 29 },
        { kOk, Panel(1), 8, 2, 89, 25 },
        { kCancel, Panel(1), 112, 2, 121, 25 },
        { kOrientation, TabSheet(1), 8, 8, 137, 41 },
        { kMemo, TabSheet(1), 8, 56, 313, 161 },
        { ListBox(3), TabSheet(4), 0, 16, 137, 185 },
        { Button(15), TabSheet(4), 80, 200, 57, 25 },
        { Panel(4), TabSheet(4), 144, 16, 185, 209 },
        { Edit(5), Panel(4), 64, 8, 113, 20 },
        { RadioGroup(7), Panel(5), 8, 120, 169, 57 },
        { RadioItem(7, 2), Panel(5), 95, 134, 79, 19 },
        { Button(22), Panel(5), 96, 184, 81, 25 },
    };
    for (const Placed& placed : places) {
        const WindowInfo info = probe().info(control(placed.id));
        const WindowInfo parent = placed.within ? probe().info(control(placed.within)) : shown;
        const int originX = placed.within ? parent.left : shown.clientX;
        const int originY = placed.within ? parent.top : shown.clientY;
        EXPECT_EQ((std::vector<int> {
                      info.left - originX, info.top - originY, info.right - info.left, info.bottom - info.top }),
            (std::vector<int> { placed.left, placed.top, placed.width, placed.height }))
            << "control " << placed.id;
    }
    const std::string memo = probe().text(control(kMemo));
    const std::vector<std::string> lines = linesOf(memo);
    ASSERT_EQ(lines.size(), 16U);
    EXPECT_EQ(lines[0], Utf8ToCp932("※各値入力では数式表現は使えません。"));
    EXPECT_EQ(lines[4], Utf8ToCp932("　"));
    EXPECT_EQ(lines[12], Utf8ToCp932("　2以上の整数値で入力して下さい。"));
    EXPECT_EQ(lines[15], Utf8ToCp932("　0より大きい正の値で入力して下さい。"));
    keys("Escape");
    EXPECT_TRUE(settingsClosed());
}

TEST_P(Dialog, OkStoresTheOrientationAndListsAndTheCloseSavesThem)
{
    startPalette(PresetBytes(0, { { "1,2" }, { "30" }, { "4" }, { "5", "6" } }));
    openSettings();
    EXPECT_EQ(listOf(ListBox(1)).items, std::vector<std::string> { "1,2" });
    EXPECT_EQ(listOf(ListBox(1)).current, -1);
    EXPECT_EQ(probe().check(control(RadioItem(1, 0))), 1);
    clickControl(RadioItem(1, 1));
    showTab(4);
    clickControl(ListBox(4), 20, 2 + 6);
    clickControl(Button(20));
    ASSERT_TRUE(WaitFor([&] { return listOf(ListBox(4)).items == std::vector<std::string> { "6" }; }, 3s));
    clickControl(kOk);
    ASSERT_TRUE(settingsClosed());
    EXPECT_EQ(paletteItems(3), (std::vector<std::string> { texts::kUnspecified, "6" }));
    EXPECT_EQ(paletteItems(0), (std::vector<std::string> { texts::kUnspecified, "1,2" }));
    EXPECT_EQ(probe().info(m_palette).clientWidth, 185) << "vertical";
    closePalette();
    EXPECT_EQ(storeLines(presetFile()), (std::vector<std::string> { "1", "1", "1,2", "1", "30", "1", "4", "1", "6" }));
}

// Each way: the orientation and a list changed, then the dialog closed;
// the next showing shows the store again, and the palette takes keys.
TEST_P(Dialog, EveryWayOfCancellingLeavesTheStoreAsItWas)
{
    const std::string presets = PresetBytes(0, { { "keep", "also" } });
    startPalette(presets);
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Way> ways = {
        { "cancel_button", [&] { clickControl(kCancel); } },
        { "escape", [&] { keys("Escape"); } },
        { "close_box",
            [&] {
                const WindowInfo frame = probe().info(m_dialog);
                click(m_dialog, frame.right - frame.left - 12, (frame.clientY - frame.top) / 2 + 1);
            } },
        { "alt_n", [&] { keys("alt+n"); } },
        // The task bar's close goes to the form the user is at.
        { "task_bar", [&] { probe().sysCommand(applicationWindow(), "close"); } },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        openSettings();
        EXPECT_EQ(listOf(ListBox(1)).items, (std::vector<std::string> { "keep", "also" }));
        EXPECT_EQ(probe().check(control(RadioItem(1, 0))), 1);
        clickControl(RadioItem(1, 1));
        showTab(1);
        clickControl(ListBox(1), 20, 2 + 6);
        clickControl(Button(5));
        EXPECT_TRUE(WaitFor([&] { return listOf(ListBox(1)).items.size() == 1; }, 3s));
        way.close();
        EXPECT_TRUE(settingsClosed()) << focusName();
    }
    closePalette();
    EXPECT_EQ(storeLines(presetFile()), storeLines(presets));
}

struct Shown {
    int field;
    std::string text; // UTF-8
    int unitGroup; // 0: none
    int unit;
};

// The palette's four texts, each split into value and unit in its panel.
TEST_P(Dialog, ShowsThePalettesTextsSplitIntoValueAndUnit)
{
    startPalette(PresetBytes(0, {}),
        ExchangeBytes({ Utf8ToCp932("10,20図寸mm"), "0", Utf8ToCp932("15図寸mm"), "9", Utf8ToCp932("1,2ｍ,3") }));
    openSettings();
    const std::vector<Shown> shown = {
        { Edit(1), "10", RadioGroup(2), 0 },
        { Edit(2), "20", RadioGroup(3), 1 },
        { Edit(3), "15", RadioGroup(4), 1 },
        { Edit(4), "15", RadioGroup(5), 1 },
        { Edit(5), "9", 0, 0 },
        { Edit(6), "1", RadioGroup(6), 0 },
        { Edit(7), "2", RadioGroup(7), 2 },
    };
    for (const Shown& field : shown) {
        SCOPED_TRACE("field " + std::to_string(field.field));
        EXPECT_EQ(probe().text(control(field.field)), Utf8ToCp932(field.text));
        for (int unit = 0; field.unitGroup && unit < 4; ++unit)
            EXPECT_EQ(probe().check(control(field.unitGroup + 1 + unit)), unit == field.unit ? 1 : 0);
    }
    keys("Escape");
}

TEST_P(Dialog, ReopensOnTheLastSheetWithThePalettesTextsNotTheTypedOnes)
{
    startPalette(PresetBytes(0, {}));
    openSettings();
    showTab(1);
    typeInto(Edit(1), "456");
    showTab(3);
    typeInto(Edit(5), "123");
    ASSERT_TRUE(WaitFor([&] { return probe().text(control(Edit(5))) == "123"; }, 3s));
    keys("Escape");
    ASSERT_TRUE(settingsClosed());
    openSettings();
    EXPECT_EQ(probe().tab(control(kPageControl)), 3);
    EXPECT_TRUE(probe().info(control(TabSheet(4))).visible);
    EXPECT_EQ(probe().text(control(Edit(5))), texts::kUnspecified);
    EXPECT_EQ(probe().text(control(Edit(1))), texts::kUnspecified);
    EXPECT_EQ(probe().text(control(Edit(2))), texts::kUnspecified);
    EXPECT_EQ(probe().check(control(RadioItem(2, 0))), 1);
    keys("Escape");
}

// Enter in a field presses OK, and the typed value stays out of the list;
// Enter on a focused push button presses that button instead.
TEST_P(Dialog, EnterPressesTheFocusedButtonElseOk)
{
    startPalette(PresetBytes(0, { {}, {}, {}, { "a", "b", "c" } }));
    openSettings();
    showTab(4);
    clickControl(ListBox(4), 20, 2 + 13 + 6);
    keys("Tab");
    ASSERT_TRUE(WaitFor([&] { return focusIn(Button(18)); }, 3s)) << focusName();
    keys("Return");
    EXPECT_TRUE(WaitFor([&] { return listOf(ListBox(4)).items == std::vector<std::string> { "b", "a", "c" }; }, 3s));
    EXPECT_TRUE(probe().info(m_dialog).visible);
    showTab(0);
    clickControl(RadioItem(1, 1));
    showTab(4);
    typeInto(Edit(6), "99");
    keys("Return");
    ASSERT_TRUE(settingsClosed());
    closePalette();
    EXPECT_EQ(storeLines(presetFile()), (std::vector<std::string> { "1", "0", "0", "0", "3", "b", "a", "c" }));
}

// Alt with a tab's digit selects it from anywhere; Alt+N cancels, Alt+Y is OK.
TEST_P(Dialog, AccessKeysSelectTheSheetsAndPressOkAndCancel)
{
    startPalette(PresetBytes(0, {}));
    openSettings();
    for (const int page : { 2, 4, 1, 3, 0 }) {
        SCOPED_TRACE("alt+" + std::to_string(page));
        showTab(page);
        for (int sheet = 0; sheet < 5; ++sheet)
            EXPECT_EQ(probe().info(control(TabSheet(sheet + 1))).visible, sheet == page) << "sheet " << sheet;
    }
    clickControl(RadioItem(1, 1));
    keys("alt+n");
    ASSERT_TRUE(settingsClosed());
    openSettings();
    EXPECT_EQ(probe().check(control(RadioItem(1, 0))), 1);
    // Away from the first click, which would make this one a double click.
    clickControl(RadioItem(1, 1), 8, 11);
    EXPECT_TRUE(WaitFor([&] { return probe().check(control(RadioItem(1, 1))) == 1; }, 3s));
    keys("alt+y");
    ASSERT_TRUE(settingsClosed());
    closePalette();
    EXPECT_EQ(storeLines(presetFile()).front(), "1");
}

// The frame's outer corner, in the screen's pixels, where the preset file
// puts it, and saved where it was moved to. The move is the window
// system's, not a drag: under Wine 8 a drag of the frame it draws itself
// now and then ends the program with an X error (BadWindow in UnmapWindow).
TEST_P(Dialog, OpensAtItsStoredPlaceAndTheCloseSavesWhereItStood)
{
    startPalette(PresetBytes(0, {}, 123, 145));
    openSettings();
    const WindowInfo shown = probe().info(m_dialog);
    EXPECT_EQ(shown.left, 123);
    EXPECT_EQ(shown.top, 145);
    probe().move(m_dialog, 163, 175);
    EXPECT_TRUE(WaitFor([&] { return probe().info(m_dialog).left == 163; }, 3s));
    keys("Escape");
    ASSERT_TRUE(settingsClosed());
    closePalette();
    const std::vector<std::string> lines = linesOf(presetFile());
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[2], "163");
    EXPECT_EQ(lines[3], "175");
}

// A stored place whose title bar no monitor shows comes inside the screen
// (Wine's desktop of 1280 x 1024) at the showing, by the smallest move,
// and is saved so; one whose title bar can still be reached stays.
TEST_P(Dialog, AStoredPlaceOutOfReachComesInsideTheScreenAtTheShowing)
{
    struct Reach {
        const char* name;
        int storedLeft;
        int storedTop;
        bool intoTheCorner; // brought against the screen's lower right corner
    };
    const std::vector<Reach> cases = {
        { "far_outside", 5000, 5000, true },
        { "partly_outside_reachable", -20, 40, false },
    };
    for (const Reach& reach : cases) {
        SCOPED_TRACE(reach.name);
        startPalette(PresetBytes(0, {}, reach.storedLeft, reach.storedTop));
        openSettings();
        const WindowInfo shown = probe().info(m_dialog);
        if (reach.intoTheCorner) {
            EXPECT_EQ(shown.right, 1280);
            EXPECT_EQ(shown.bottom, 1024);
        } else {
            EXPECT_EQ(shown.left, reach.storedLeft);
            EXPECT_EQ(shown.top, reach.storedTop);
        }
        keys("Escape");
        ASSERT_TRUE(settingsClosed());
        closePalette();
        EXPECT_EQ(presetFile(), PresetBytes(0, {}, shown.left, shown.top));
    }
}

// Its minimise box minimises the program to its task bar button, as the
// palette's does; restored, the dialog is back, active and still modal.
TEST_P(Dialog, MinimisedItGoesWithTheProgramAndComesBackModal)
{
    startPalette(PresetBytes(0, {}));
    openSettings();
    probe().sysCommand(m_dialog, "minimize");
    EXPECT_TRUE(WaitFor([&] { return !probe().info(m_dialog).visible && !probe().info(m_palette).visible; }, 5s));
    probe().sysCommand(applicationWindow(), "restore");
    EXPECT_TRUE(WaitFor([&] { return probe().info(m_dialog).visible && probe().active(m_dialog) == m_dialog; }, 5s));
    EXPECT_TRUE(probe().info(m_palette).visible);
    EXPECT_FALSE(probe().info(m_palette).enabled);
    EXPECT_TRUE(probe().above(m_dialog, m_palette));
    focus(m_dialog);
    keys("Escape");
    EXPECT_TRUE(settingsClosed());
}

INSTANTIATE_TEST_SUITE_P(Wine, Dialog, K731_WINE_DIAGONAL, WineName);

} // namespace
