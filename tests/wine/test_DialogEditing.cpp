// Editing the four preset lists in the dialog of k731z.exe under Wine, with
// real X input: the entry checks with the focus on the field at fault, the
// shared cases of adding, moving and deleting, replacing an item in place,
// and the item a click shows.

#include "DialogFixture.h"
#include "EditingCases.h"

namespace {

using namespace form2;

class DialogEditing : public DialogFixture {
protected:
    int unitOf(int group)
    {
        for (int unit = 0; unit < 4; ++unit) {
            if (probe().check(control(RadioItem(group, unit))) == 1)
                return unit;
        }
        return -1;
    }
    // Types the entry into the tab's item panel, with its units, and presses the button.
    void enterPair(const ListTab& tab, const cases::PairEntry& entry, int button)
    {
        input()
            .typeInto(tab.x, entry.x)
            .click(RadioItem(tab.xUnit, entry.xUnit))
            .typeInto(tab.y, entry.y)
            .click(RadioItem(tab.yUnit, entry.yUnit))
            .click(button)
            .send();
    }
    // The list after an entry; an entry refused sends the focus to the
    // field at fault with its whole text selected, and leaves the list.
    void expectEntry(
        int list, const std::vector<std::string>& after, int refusedField = 0, const std::string& typed = std::string())
    {
        if (refusedField == 0) {
            EXPECT_TRUE(WaitFor([&] { return listOf(list).items == after; }, 3s))
                << "the list holds " << testing::PrintToString(listOf(list).items);
            return;
        }
        // Typing leaves the caret at the end, and nothing selected.
        const std::pair<int, int> whole(0, characters(typed));
        EXPECT_TRUE(
            WaitFor([&] { return focusIn(refusedField) && probe().selection(control(refusedField)) == whole; }, 3s))
            << focusName() << ", the text " << probe().text(control(refusedField));
        EXPECT_EQ(listOf(list).items, after);
    }
    static int characters(const std::string& utf8)
    {
        int count = 0;
        for (const char c : utf8)
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return count;
    }
};

std::vector<std::string> appended(std::vector<std::string> list, const std::string& utf8)
{
    list.push_back(Utf8ToCp932(utf8));
    return list;
}

// Every shared case on the offset tab, and one accepted and one refused on
// each other X,Y tab, which share nothing but the rules.
TEST_P(DialogEditing, PairEntriesAreAddedWithTheirUnitsOrRefusedAtTheFieldAtFault)
{
    startPalette(PresetBytes(0, { { "first" }, { "first" }, {}, { "first" } }));
    openSettings();
    const auto enter = [&](const ListTab& tab, const cases::PairEntry& entry) {
        SCOPED_TRACE(std::string(tab.name) + " " + entry.name);
        const std::vector<std::string> before = listOf(tab.list).items;
        enterPair(tab, entry, tab.add);
        const std::string refused = entry.refused;
        if (entry.item.empty())
            expectEntry(tab.list, before, refused == "x" ? tab.x : tab.y, refused == "x" ? entry.x : entry.y);
        else
            expectEntry(tab.list, appended(before, entry.item));
    };
    showTab(1);
    for (const cases::PairEntry& entry : cases::kPairEntries)
        enter(kOffsetTab, entry);
    for (const ListTab* tab : { &kSizeTab, &kChamferTab }) {
        showTab(tab->page);
        enter(*tab, cases::kPairEntries.front());
        enter(*tab, cases::kPairEntries.back());
    }
    keys("Escape");
}

TEST_P(DialogEditing, DivisionEntriesAreWholeNumbersFromTwoToTenThousand)
{
    startPalette(PresetBytes(0, { {}, {}, { "3" } }));
    openSettings();
    showTab(3);
    for (const cases::DivisionEntry& entry : cases::kDivisionEntries) {
        SCOPED_TRACE(entry.name);
        const std::vector<std::string> before = listOf(ListBox(3)).items;
        input().typeInto(Edit(5), entry.typed).click(Button(16)).send();
        if (entry.item.empty())
            expectEntry(ListBox(3), before, Edit(5), entry.typed);
        else
            expectEntry(ListBox(3), appended(before, entry.item));
    }
    // Replacing takes the same checks.
    std::vector<std::string> list = listOf(ListBox(3)).items;
    input().click(ListBox(3), 20, 2 + 6).typeInto(Edit(5), "05").click(Button(17)).send();
    expectEntry(ListBox(3), list, Edit(5), "05");
    input().typeInto(Edit(5), " 4 0 ").click(Button(17)).send();
    list.front() = "40";
    expectEntry(ListBox(3), list);
    EXPECT_EQ(listOf(ListBox(3)).current, 0);
    keys("Escape");
}

// A full list refuses before any check, an empty field's included, so the
// focus stays on the button, where Tab goes on from. Replacing still works,
// and after a deletion one more item goes in, up to the limit again; OK
// stores them all. The list box is read from its end only.
TEST_P(DialogEditing, AFullListTakesNoMoreButStillEdits)
{
    std::vector<std::string> full(32766, "3");
    startPalette(PresetBytes(0, { {}, {}, full }));
    openSettings();
    showTab(3);
    const auto last = [&] { return probe().list(control(ListBox(3)), 32765); };
    input().typeInto(Edit(5), "").click(Button(16)).keys("Tab").send();
    EXPECT_TRUE(WaitFor([&] { return focusIn(Button(17)); }, 3s)) << focusName();
    EXPECT_EQ(last().count, 32766);
    input().click(ListBox(3), 20, 2 + 6).keys("End").typeInto(Edit(5), "7").click(Button(17)).send();
    EXPECT_TRUE(WaitFor([&] { return last().items == std::vector<std::string> { "7" }; }, 3s));
    input()
        .click(Button(15))
        .typeInto(Edit(5), "8")
        .click(Button(16))
        .typeInto(Edit(5), "9")
        .click(Button(16))
        .click(kOk)
        .send();
    ASSERT_TRUE(settingsClosed());
    closePalette();
    full.back() = "8";
    const std::string saved = presetFile();
    EXPECT_TRUE(saved == PresetBytes(0, { {}, {}, full }))
        << "it ends " << testing::PrintToString(saved.substr(saved.size() < 24 ? 0 : saved.size() - 24));
}

// Each case from the store's list, at a showing of its own, closed by
// Escape; each desktop runs every other case, and the two all of them.
TEST_P(DialogEditing, MovesAndDeletesChangeTheListAndItsSelection)
{
    const std::size_t half = std::get<0>(GetParam()) == WindowManager::None ? 0 : 1;
    std::vector<std::string> abc;
    for (const std::string& item : cases::kAbc)
        abc.push_back(Utf8ToCp932(item));
    startPalette(PresetBytes(0, { { "a" }, {}, {}, abc }));
    for (std::size_t row = half; row < cases::kMoveCases.size(); row += 2) {
        const cases::MoveCase& move = cases::kMoveCases[row];
        SCOPED_TRACE(move.name);
        const ListTab& tab = move.list.size() == 1 ? kOffsetTab : kChamferTab;
        openSettings();
        showTab(tab.page);
        const int button = move.button == cases::ListButton::Up ? tab.up
            : move.button == cases::ListButton::Down            ? tab.down
                                                                : tab.remove;
        Input steps = input();
        if (move.selected >= 0)
            steps.click(tab.list, 20, 2 + 13 * move.selected + 6);
        // The hidden dialog keeps its lists until its next showing.
        steps.click(button).keys("Escape").send();
        ASSERT_TRUE(settingsClosed());
        std::vector<std::string> after;
        for (const std::string& item : move.after)
            after.push_back(Utf8ToCp932(item));
        const ListState state = listOf(tab.list);
        EXPECT_EQ(state.items, after);
        EXPECT_EQ(state.current, move.selectedAfter);
    }
}

// A click, or the arrow keys in the list, show the item; a move leaves the
// panel as it was; editing replaces the selected item in place.
TEST_P(DialogEditing, AnItemShownByClickOrKeyIsReplacedInPlaceByEditing)
{
    startPalette(PresetBytes(0, { {}, { "a", Utf8ToCp932("15図寸mm"), "c" } }));
    openSettings();
    showTab(2);
    clickControl(ListBox(2), 20, 2 + 13 + 6);
    EXPECT_TRUE(WaitFor([&] { return probe().text(control(Edit(3))) == "15"; }, 3s));
    EXPECT_EQ(probe().text(control(Edit(4))), "15");
    EXPECT_EQ(unitOf(4), 1);
    EXPECT_EQ(unitOf(5), 1);
    typeInto(Edit(3), "typed");
    clickControl(Button(8));
    EXPECT_TRUE(WaitFor([&] { return listOf(ListBox(2)).current == 0; }, 3s));
    EXPECT_EQ(probe().text(control(Edit(3))), "typed");
    clickControl(ListBox(2), 20, 2 + 6);
    keys("Down");
    EXPECT_TRUE(WaitFor([&] { return probe().text(control(Edit(3))) == "a"; }, 3s));
    EXPECT_EQ(listOf(ListBox(2)).current, 1);

    const cases::PairEntry entry = { "metres", "5", 3, "6", 2, "5図寸ｍ,6ｍ", "" };
    enterPair(kSizeTab, entry, Button(12));
    const std::vector<std::string> replaced = { Utf8ToCp932("15図寸mm"), Utf8ToCp932(entry.item), "c" };
    expectEntry(ListBox(2), replaced);
    EXPECT_EQ(listOf(ListBox(2)).current, 1);
    clickControl(Button(11));
    expectEntry(ListBox(2), appended(replaced, entry.item));
    EXPECT_EQ(listOf(ListBox(2)).current, 1) << "an added item leaves the selection";
    clickControl(Button(10));
    EXPECT_TRUE(WaitFor([&] { return listOf(ListBox(2)).items.size() == 3; }, 3s));
    EXPECT_EQ(listOf(ListBox(2)).current, -1);
    // Nothing is selected to replace.
    clickControl(Button(12));
    EXPECT_TRUE(WaitFor([&] { return focusIn(Button(12)); }, 3s));
    EXPECT_EQ(listOf(ListBox(2)).items.size(), 3U);
    keys("Escape");
}

// A field shows what the preset file will hold: a "?" for a character that
// code page 932 lacks, as typed, and a pasted text up to its first line
// break (two lines of the memo copied; Wine's clipboard is the session's,
// not the test display's).
TEST_P(DialogEditing, AFieldShowsWhatTheFileWillHold)
{
    startPalette(PresetBytes(0, {}));
    openSettings();
    input().click(kMemo, 6, 6).keys("ctrl+Home shift+Down shift+Down ctrl+c").send();
    showTab(1);
    typeInto(kOffsetTab.x, "1€2");
    EXPECT_TRUE(WaitFor([&] { return probe().text(control(kOffsetTab.x)) == "1?2"; }, 3s))
        << probe().text(control(kOffsetTab.x));
    EXPECT_EQ(probe().selection(control(kOffsetTab.x)), std::make_pair(3, 3)) << "the caret stays at the end";
    input().typeInto(kOffsetTab.y, "3").click(kOffsetTab.add).send();
    expectEntry(kOffsetTab.list, { "1?2,3" });
    input().typeInto(kOffsetTab.y, "").keys("ctrl+v").send();
    EXPECT_TRUE(WaitFor(
        [&] { return probe().text(control(kOffsetTab.y)) == Utf8ToCp932("※各値入力では数式表現は使えません。"); }, 3s))
        << probe().text(control(kOffsetTab.y));
    keys("Escape");
}

INSTANTIATE_TEST_SUITE_P(Wine, DialogEditing, K731_WINE_DIAGONAL, WineName);

} // namespace
