// The settings dialog's rules on plain controls: the entry checks, the list
// editing, showing the palette's texts and OK on the store. The Qt and the
// Windows dialog both run these rules; their own tests drive real controls.

#include <algorithm>

#include <gtest/gtest.h>

#include "EntryChecks.h"
#include "PresetEditing.h"
#include "RowName.h"
#include "TestTexts.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

// Runs the dialog's rules against in-memory controls. A test sets the public members of the fakes,
// calls a rule with the tabs of DialogControls, which refer to those fakes, and reads the same
// members back. Most tests work on the first tab: list 0, fields 0 and 1, units 0 and 1. The
// division tests use list 2 and field 4. The preset store is global, so the fixture clears it
// around each test, though only the last test fills it.
class FakeList final : public ListControl {
public:
    int count() const override { return static_cast<int>(m_items.size()); }
    // The cast turns a row of -1 into a huge index, so at() throws and a rule that asks for an
    // item with none selected fails its test.
    std::string item(int row) const override { return m_items.at(static_cast<std::size_t>(row)); }
    std::vector<std::string> items() const override { return m_items; }
    void setItems(std::span<const std::string> items) override
    {
        m_items.assign(items.begin(), items.end());
        // New items drop the selection, because the old row number could point at another item.
        m_selected = -1;
    }
    void append(const std::string& item) override { m_items.push_back(item); }
    void replace(int row, const std::string& item) override { m_items.at(static_cast<std::size_t>(row)) = item; }
    // The selection stays on its row here, so a move has to select the item's new row itself for
    // the selection to follow it.
    void swap(int row, int otherRow) override
    {
        std::swap(m_items.at(static_cast<std::size_t>(row)), m_items.at(static_cast<std::size_t>(otherRow)));
    }
    // The row must be one that exists, since erase checks no range. The selection is left alone,
    // so the -1 expected after a deletion has to come from the rule's own calls.
    void remove(int row) override { m_items.erase(m_items.begin() + row); }
    int selectedRow() const override { return m_selected; }
    void selectRow(int row) override { m_selected = row; }

    std::vector<std::string> m_items;
    int m_selected = -1;
};

class FakeField final : public FieldControl {
public:
    std::string bytes() const override { return m_text; }
    void setBytes(const std::string& bytes) override { m_text = bytes; }
    // Counts instead of setting a flag, so that a test can tell one refusal from two. The text
    // stays as typed.
    void refuse() override { ++m_refusals; }

    std::string m_text;
    int m_refusals = 0;
};

class FakeChoice final : public ChoiceControl {
public:
    int itemIndex() const override { return m_index; }
    void setItemIndex(int index) override { m_index = index; }

    int m_index = 0;
};

// The whole dialog, in fakes.
struct FakeDialog {
    FakeChoice screenType;
    std::array<FakeList, 4> lists;
    std::array<FakeField, 7> fields;
    std::array<FakeChoice, 6> units;
    // Must stay the last member: it binds to the fakes above, and members are initialised in the
    // order of their declaration. A copy of the dialog would still refer to the controls of the
    // first one. The third tab takes one field and no unit, so the fourth goes on with field 5 and
    // unit 4.
    DialogControls controls {
        screenType,
        { lists[0], fields[0], units[0], fields[1], units[1] },
        { lists[1], fields[2], units[2], fields[3], units[3] },
        { lists[2], fields[4] },
        { lists[3], fields[5], units[4], fields[6], units[5] },
    };
};

class PresetEditing : public testing::Test {
protected:
    void SetUp() override { ClearPresets(); }
    void TearDown() override { ClearPresets(); }

    FakeDialog m_dialog;
    const PairTab& offset() const { return m_dialog.controls.offset; }
    FakeList& offsetList() { return m_dialog.lists[0]; }
};

// The moves and the deletion on a list a, b, c.
struct ListEdit {
    const char* name;
    // -1 stands for no selection, here and in selectedAfter.
    int selected;
    enum { Up, Down, Delete } edit;
    std::vector<std::string> items;
    int selectedAfter;
};

class ListEdits : public PresetEditing, public testing::WithParamInterface<ListEdit> { };

TEST_P(ListEdits, MoveOrDeleteTheSelectedItem)
{
    offsetList().m_items = { "a", "b", "c" };
    offsetList().m_selected = GetParam().selected;
    // The list is looked up by its tag, and the assertion ends the test before a wrong or null
    // list is edited.
    ListControl* list = ListOfTag(m_dialog.controls, 1);
    ASSERT_EQ(list, &offsetList());
    switch (GetParam().edit) {
    case ListEdit::Up:
        MoveSelected(list, -1);
        break;
    case ListEdit::Down:
        MoveSelected(list, 1);
        break;
    case ListEdit::Delete:
        DeleteSelected(list);
        break;
    }
    EXPECT_EQ(offsetList().m_items, GetParam().items);
    EXPECT_EQ(offsetList().m_selected, GetParam().selectedAfter);
}

// A moved item keeps the selection: b goes up from row 1 to row 0 and row 0 is selected. At either
// end, or with none selected, nothing changes. A deletion leaves no row selected, even though c
// has moved up into row 1.
INSTANTIATE_TEST_SUITE_P(Lists, ListEdits,
    testing::Values(ListEdit { "up_from_the_middle", 1, ListEdit::Up, { "b", "a", "c" }, 0 },
        ListEdit { "down_from_the_middle", 1, ListEdit::Down, { "a", "c", "b" }, 2 },
        ListEdit { "up_from_the_first", 0, ListEdit::Up, { "a", "b", "c" }, 0 },
        ListEdit { "down_from_the_last", 2, ListEdit::Down, { "a", "b", "c" }, 2 },
        ListEdit { "up_with_none_selected", -1, ListEdit::Up, { "a", "b", "c" }, -1 },
        ListEdit { "down_with_none_selected", -1, ListEdit::Down, { "a", "b", "c" }, -1 },
        ListEdit { "delete_the_selected", 1, ListEdit::Delete, { "a", "c" }, -1 },
        ListEdit { "delete_with_none_selected", -1, ListEdit::Delete, { "a", "b", "c" }, -1 }),
    RowName());

TEST_F(PresetEditing, ButtonTagsNameTheFourListsAndNoOther)
{
    // Tags count from 1 and the array from 0, so tag 3 names lists[2].
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_EQ(ListOfTag(m_dialog.controls, tag), &m_dialog.lists[static_cast<std::size_t>(tag) - 1]);
    EXPECT_EQ(ListOfTag(m_dialog.controls, 0), nullptr);
    EXPECT_EQ(ListOfTag(m_dialog.controls, 5), nullptr);
    // ListOfTag gives null for an unknown tag, so both edits have to take null and do nothing. The
    // test passes if they return.
    MoveSelected(nullptr, 1);
    DeleteSelected(nullptr);
}

TEST_F(PresetEditing, AListOfOneItemDoesNotMove)
{
    offsetList().m_items = { "a" };
    offsetList().m_selected = 0;
    // Row 0 is both the first and the last row here, so either direction meets an end.
    MoveSelected(&offsetList(), 1);
    MoveSelected(&offsetList(), -1);
    EXPECT_EQ(offsetList().m_items, std::vector<std::string>({ "a" }));
    EXPECT_EQ(offsetList().m_selected, 0);
}

// "10" with 実寸mm, "20" with 図寸mm and so on, as the item panel gives them.
struct PairEntry {
    const char* name;
    std::string x;
    int xUnit;
    std::string y;
    int yUnit;
    PairFault fault;
    // Left empty in the refused rows, where it is not compared.
    std::string item;
};

class PairEntries : public PresetEditing, public testing::WithParamInterface<PairEntry> { };

TEST_P(PairEntries, AddAppendsACheckedItemAndRefusesAtTheFieldAtFault)
{
    const PairEntry& entry = GetParam();
    m_dialog.fields[0].m_text = entry.x;
    m_dialog.units[0].m_index = entry.xUnit;
    m_dialog.fields[1].m_text = entry.y;
    m_dialog.units[1].m_index = entry.yUnit;
    // An item that is there and selected shows that adding appends at the end, neither replacing
    // the selected item nor moving the selection.
    offsetList().m_items = { "old" };
    offsetList().m_selected = 0;
    AddPair(offset());
    const std::vector<std::string> expected = entry.fault == PairFault::None
        ? std::vector<std::string> { "old", entry.item }
        : std::vector<std::string> { "old" };
    EXPECT_EQ(offsetList().m_items, expected);
    EXPECT_EQ(offsetList().m_selected, 0);
    // At most one field is refused, and only once: with X at fault, Y is not refused even if it is
    // wrong too.
    EXPECT_EQ(m_dialog.fields[0].m_refusals, entry.fault == PairFault::X ? 1 : 0);
    EXPECT_EQ(m_dialog.fields[1].m_refusals, entry.fault == PairFault::Y ? 1 : 0);
    std::string item;
    // The same entry goes straight to PairItem, so that the fault it reports is checked apart from
    // what AddPair makes of it.
    EXPECT_EQ(PairItem(entry.x, entry.xUnit, entry.y, entry.yUnit, item), entry.fault);
}

// Unit 0 adds nothing to its number, the others append their own text: 10 with unit 0 and 20 with
// unit 1 give "10,20" and the text of unit 1. Blanks around a number are accepted and kept in the
// item. A missing unit, -1, counts as a fault of its field although the number 10 is good.
INSTANTIATE_TEST_SUITE_P(Entries, PairEntries,
    testing::Values(PairEntry { "real_mm_and_paper_mm", "10", 0, "20", 1, PairFault::None, "10,20\x90\x7D\x90\xA1mm" },
        PairEntry { "real_m_and_paper_m", "1.5", 2, "2", 3, PairFault::None, "1.5\x82\x8D,2\x90\x7D\x90\xA1\x82\x8D" },
        PairEntry { "blanks_and_signs_stay", " -10 ", 0, "0", 0, PairFault::None, " -10 ,0" },
        PairEntry { "empty_x", "", 0, "20", 0, PairFault::X, "" },
        PairEntry { "blanks_only_x", "  ", 0, "20", 0, PairFault::X, "" },
        PairEntry { "full_width_digits_x", "\x82\x50\x82\x4F", 0, "20", 0, PairFault::X, "" },
        PairEntry { "x_refused_before_y_is_looked_at", "abc", 0, "", 0, PairFault::X, "" },
        PairEntry { "letters_only_y", "10", 0, "abc", 0, PairFault::Y, "" },
        PairEntry { "no_unit_selected", "10", -1, "20", 0, PairFault::X, "" }),
    RowName());

TEST_F(PresetEditing, AFullListTakesNoMoreButItsItemsCanStillBeEdited)
{
    offsetList().m_items.assign(kMaxListItems, "1");
    m_dialog.fields[0].m_text = "10";
    m_dialog.fields[1].m_text = "20";
    AddPair(offset());
    EXPECT_EQ(offsetList().count(), kMaxListItems);
    // A full list is no fault of the entry, so the addition is dropped without refusing a field.
    EXPECT_EQ(m_dialog.fields[0].m_refusals, 0);
    offsetList().m_selected = 5;
    // Editing replaces an item and leaves the count alone, so the limit does not apply. Both units
    // are at 0, hence the plain "10,20".
    EditPair(offset());
    EXPECT_EQ(offsetList().item(5), "10,20");
    EXPECT_EQ(offsetList().m_selected, 5);
    // With one item gone there is room for exactly one more, which brings the list back to its
    // limit.
    offsetList().m_items.pop_back();
    AddPair(offset());
    EXPECT_EQ(offsetList().count(), kMaxListItems);
}

TEST_F(PresetEditing, EditNeedsASelectedItem)
{
    offsetList().m_items = { "a" };
    m_dialog.fields[0].m_text = "10";
    m_dialog.fields[1].m_text = "20";
    // Both numbers are valid and only the selection is missing: the edit does nothing and refuses
    // no field.
    EditPair(offset());
    EXPECT_EQ(offsetList().m_items, std::vector<std::string>({ "a" }));
    EXPECT_EQ(m_dialog.fields[0].m_refusals, 0);
}

struct DivisionEntry {
    const char* name;
    std::string typed;
    bool accepted;
    std::string item;
};

class DivisionEntries : public PresetEditing, public testing::WithParamInterface<DivisionEntry> { };

TEST_P(DivisionEntries, AWholeNumberFrom2To10000WithoutItsBlanks)
{
    const DivisionEntry& entry = GetParam();
    const DivisionTab& tab = m_dialog.controls.division;
    m_dialog.fields[4].m_text = entry.typed;
    // Adds and then edits with the same text. An accepted entry is appended and overwritten by
    // itself, so one item remains. A refused one leaves the list empty, and the edit that follows
    // finds no item at row 0.
    AddDivision(tab);
    tab.list.selectRow(0);
    EditDivision(tab);
    if (entry.accepted)
        EXPECT_EQ(m_dialog.lists[2].m_items, std::vector<std::string>({ entry.item }));
    else
        EXPECT_TRUE(m_dialog.lists[2].m_items.empty());
    // One refusal is expected for the two calls together: it belongs to the addition, and the edit
    // without an item adds none.
    EXPECT_EQ(m_dialog.fields[4].m_refusals, entry.accepted ? 0 : 1);
}

// Both ends of the range are tried with their neighbours outside, except that 0 is left out.
// Blanks go even from between digits, so " 1 2 " becomes 12. The form counts as well as the value:
// 05 and +5 are refused although 5 is in the range.
INSTANTIATE_TEST_SUITE_P(Entries, DivisionEntries,
    testing::Values(DivisionEntry { "two", "2", true, "2" }, DivisionEntry { "ten_thousand", "10000", true, "10000" },
        DivisionEntry { "blanks_anywhere_dropped", " 1 2 ", true, "12" }, DivisionEntry { "one", "1", false, "" },
        DivisionEntry { "ten_thousand_and_one", "10001", false, "" }, DivisionEntry { "leading_zero", "05", false, "" },
        DivisionEntry { "plus_sign", "+5", false, "" }, DivisionEntry { "hexadecimal", "$10", false, "" },
        DivisionEntry { "full_width_digits", "\x82\x52", false, "" }, DivisionEntry { "empty", "", false, "" }),
    RowName());

TEST_F(PresetEditing, ShowingAPairTextSplitsItIntoValuesAndUnits)
{
    // A text without a comma stands for both values, so its number and its unit go to both sides.
    ShowPairItem(offset(), "15\x90\x7D\x90\xA1mm");
    EXPECT_EQ(m_dialog.fields[0].m_text, "15");
    EXPECT_EQ(m_dialog.fields[1].m_text, "15");
    EXPECT_EQ(m_dialog.units[0].m_index, 1);
    EXPECT_EQ(m_dialog.units[1].m_index, 1);
    // Only the first two parts are shown and the 3 is dropped. A part without a unit text selects
    // unit 0, the other one here selects unit 2.
    ShowPairItem(offset(), "1,2\x82\x8D,3");
    EXPECT_EQ(m_dialog.fields[0].m_text, "1");
    EXPECT_EQ(m_dialog.units[0].m_index, 0);
    EXPECT_EQ(m_dialog.fields[1].m_text, "2");
    EXPECT_EQ(m_dialog.units[1].m_index, 2);
    ShowPairItem(offset(), texts::kUnspecified);
    EXPECT_EQ(m_dialog.fields[0].m_text, texts::kUnspecified);
    EXPECT_EQ(m_dialog.fields[1].m_text, texts::kUnspecified);
    // The text before left this unit at 2, so 0 shows that it was set back.
    EXPECT_EQ(m_dialog.units[1].m_index, 0);
}

TEST_F(PresetEditing, ClickingAnItemShowsItAndNoSelectionShowsNothing)
{
    offsetList().m_items = { "7,8" };
    // Nothing is selected yet, so the field keeps its empty text although the list has an item.
    ShowSelected(offset());
    EXPECT_EQ(m_dialog.fields[0].m_text, "");
    offsetList().m_selected = 0;
    ShowSelected(offset());
    EXPECT_EQ(m_dialog.fields[0].m_text, "7");
    EXPECT_EQ(m_dialog.fields[1].m_text, "8");
}

TEST_F(PresetEditing, ShowingFillsFromTheStoreAndOkStoresWhatTheControlsHold)
{
    ScreenType = 5;
    StorePresets(PresetLists[0], { "1,2", "3" });
    StorePresets(PresetLists[2], { "4" });
    // A negative count shows as an empty list.
    ChamferCount = -1;
    // The texts go to the tabs in order: pair, pair, division, pair. The second has no comma, so
    // its 20 and its unit fill both sides of the second tab.
    FillDialog(m_dialog.controls, "10", "20\x90\x7D\x90\xA1mm", "3", "");
    EXPECT_EQ(m_dialog.screenType.m_index, 5);
    EXPECT_EQ(m_dialog.lists[0].m_items, std::vector<std::string>({ "1,2", "3" }));
    EXPECT_TRUE(m_dialog.lists[3].m_items.empty());
    EXPECT_EQ(m_dialog.lists[0].m_selected, -1);
    EXPECT_EQ(m_dialog.fields[2].m_text, "20");
    EXPECT_EQ(m_dialog.units[3].m_index, 1);
    EXPECT_EQ(m_dialog.fields[4].m_text, "3");

    m_dialog.screenType.m_index = -1;
    m_dialog.lists[0].m_items = {};
    m_dialog.lists[3].m_items = { "9" };
    // Each list replaces what was stored, and the count follows the items: the emptied first list
    // gives 0, and the -1 of the last becomes 1. The division list was not touched, so its "4"
    // comes back as it was filled in.
    StoreDialog(m_dialog.controls);
    EXPECT_EQ(ScreenType, -1);
    EXPECT_EQ(OffsetCount, 0);
    EXPECT_TRUE(OffsetList.empty());
    EXPECT_EQ(DivisionList, std::vector<std::string>({ "4" }));
    EXPECT_EQ(ChamferCount, 1);
    EXPECT_EQ(ChamferList, std::vector<std::string>({ "9" }));
}

} // namespace
