// The dialog of k731z.exe under Wine from the keyboard, with real X input:
// the Tab cycle of every sheet in both directions, each radio group one
// stop at its checked item, and the arrow keys in the radio groups.

#include <algorithm>

#include "DialogFixture.h"

namespace {

using namespace form2;

class DialogKeyboard : public DialogFixture {
protected:
    // Presses the key once for each stop and checks that the focus reaches them in turn.
    void expectCycle(const std::vector<int>& stops, const std::string& key)
    {
        for (const int stop : stops) {
            keys(key);
            EXPECT_TRUE(WaitFor([&] { return focusIn(stop); }, 3s)) << key << " to " << stop << ", " << focusName();
        }
    }
};

std::vector<int> reversed(std::vector<int> stops)
{
    // The same cycle backwards, from the same start: the last stop stays last.
    std::reverse(stops.begin(), stops.end() - 1);
    return stops;
}

// The stops of an X,Y sheet from its X field on, back to the X field.
std::vector<int> pairSheetCycle(const ListTab& tab)
{
    return { RadioGroup(tab.xUnit), tab.y, RadioGroup(tab.yUnit), tab.add, tab.edit, kOk, kCancel, kPageControl,
        tab.list, tab.up, tab.down, tab.remove, tab.x };
}

// Units not the first, so that a group is entered at another item.
TEST_P(DialogKeyboard, EachSheetsTabCycleIsThePageControlItsControlsThenOkAndCancel)
{
    startPalette(PresetBytes(0, { { "a" }, { "b" }, { "5" }, { "d" } }),
        ExchangeBytes({ Utf8ToCp932("1図寸ｍ"), "0", Utf8ToCp932("2図寸mm"), "4", "3" }));
    openSettings();
    struct Sheet {
        int page;
        int start;
        std::vector<int> cycle;
    };
    const std::vector<Sheet> sheets = {
        { 0, kMemo, { kOk, kCancel, kPageControl, kOrientation, kMemo } },
        { 1, kOffsetTab.x, pairSheetCycle(kOffsetTab) },
        { 2, kSizeTab.x, pairSheetCycle(kSizeTab) },
        { 3, kDivisionTab.x,
            { kDivisionTab.add, kDivisionTab.edit, kOk, kCancel, kPageControl, kDivisionTab.list, kDivisionTab.up,
                kDivisionTab.down, kDivisionTab.remove, kDivisionTab.x } },
        { 4, kChamferTab.x, pairSheetCycle(kChamferTab) },
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE("sheet " + std::to_string(sheet.page));
        showTab(sheet.page);
        clickControl(sheet.start, 4, 4);
        ASSERT_TRUE(WaitFor([&] { return focusIn(sheet.start); }, 3s)) << focusName();
        expectCycle(sheet.cycle, "Tab");
        expectCycle(reversed(sheet.cycle), "shift+Tab");
    }
    // Each unit group is entered at its checked item.
    showTab(1);
    clickControl(kOffsetTab.x, 4, 4);
    keys("Tab");
    EXPECT_TRUE(WaitFor([&] { return focusIn(RadioItem(kOffsetTab.xUnit, 3)); }, 3s)) << focusName();
    keys("Escape");
}

struct Press {
    const char* key;
    int checked;
};

// In item order whatever the items' places, wrapping, each checking the
// item it reaches; the orientation and the unit groups so set are stored.
TEST_P(DialogKeyboard, ArrowKeysStepThroughTheRadioGroupsInItemOrderAndWrap)
{
    startPalette(PresetBytes(0, {}));
    openSettings();
    const auto walk = [&](int group, int items, const std::vector<Press>& presses) {
        for (const Press& press : presses) {
            SCOPED_TRACE(std::string(press.key) + " in group " + std::to_string(group));
            keys(press.key);
            EXPECT_TRUE(WaitFor([&] { return focusIn(RadioItem(group, press.checked)); }, 3s)) << focusName();
            for (int item = 0; item < items; ++item)
                EXPECT_EQ(probe().check(control(RadioItem(group, item))), item == press.checked ? 1 : 0);
        }
    };
    clickControl(RadioItem(1, 0));
    walk(1, 2, { { "Down", 1 }, { "Down", 0 }, { "Up", 1 }, { "Right", 0 }, { "Left", 1 } });
    showTab(1);
    input().typeInto(kOffsetTab.x, "1").keys("Tab").send();
    walk(kOffsetTab.xUnit, 4,
        { { "Down", 1 }, { "Right", 2 }, { "Down", 3 }, { "Right", 0 }, { "Up", 3 }, { "Left", 2 }, { "Up", 1 } });
    input().typeInto(kOffsetTab.y, "2").keys("Tab").send();
    walk(kOffsetTab.yUnit, 4, { { "Up", 3 } });
    clickControl(kOffsetTab.add);
    EXPECT_TRUE(WaitFor([&] { return listOf(kOffsetTab.list).items.size() == 1; }, 3s));
    clickControl(kOk);
    ASSERT_TRUE(settingsClosed());
    closePalette();
    EXPECT_NE(presetFile().find("\r\n1\r\n1\r\n" + Utf8ToCp932("1図寸mm,2図寸ｍ") + "\r\n"), std::string::npos)
        << "vertical, and the item with its units";
}

// The memo wants returns: Enter, and Ctrl+Enter, take its caret to the
// next line, and Escape there still cancels. A letter or a digit without
// Alt on a radio item or a push button is the access key of the tab or
// the button that underlines it.
TEST_P(DialogKeyboard, TheMemoTakesEnterAndPlainKeysAreAccessKeysOnButtons)
{
    startPalette(PresetBytes(0, {}));
    openSettings();
    clickControl(kMemo, 6, 6);
    ASSERT_TRUE(WaitFor([&] { return focusIn(kMemo); }, 3s)) << focusName();
    // The first line holds 18 characters and its line break.
    keys("Return");
    EXPECT_TRUE(WaitFor([&] { return probe().selection(control(kMemo)) == std::make_pair(20, 20); }, 3s));
    keys("ctrl+Return");
    EXPECT_TRUE(WaitFor([&] { return probe().selection(control(kMemo)).first > 20; }, 3s));
    EXPECT_TRUE(probe().info(m_dialog).visible);
    keys("Escape");
    ASSERT_TRUE(settingsClosed());

    openSettings();
    clickControl(RadioItem(1, 1));
    keys("2");
    EXPECT_TRUE(WaitFor([&] { return probe().tab(control(kPageControl)) == 2; }, 3s));
    clickControl(kSizeTab.up);
    ASSERT_TRUE(WaitFor([&] { return focusIn(kSizeTab.up); }, 3s)) << focusName();
    keys("y");
    ASSERT_TRUE(settingsClosed());
    closePalette();
    EXPECT_EQ(presetFile().substr(presetFile().find("210\r\n") + 5, 3), "1\r\n") << "stored as OK does";
}

INSTANTIATE_TEST_SUITE_P(Wine, DialogKeyboard, K731_WINE_DIAGONAL, WineName);

} // namespace
