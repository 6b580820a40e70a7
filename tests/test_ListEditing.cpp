// Editing the four preset lists in the settings dialog: entry checks with
// units, adding, replacing, moving and deleting, and what the palette then
// offers.

#include <QComboBox>
#include <QTabWidget>

#include "EditingCases.h"
#include "QtText.h"
#include "RowName.h"
#include "SettingsFixture.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

// The shared cases' texts, as a user types them.
QString fromUtf8(const std::string& text)
{
    // QString::fromStdString decodes UTF-8, so the shared texts have to be UTF-8. Preset file
    // entries are a different encoding and go through ToCp932 in MovesAndDeletes.
    return QString::fromStdString(text);
}

QStringList fromUtf8(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << fromUtf8(text);
    return list;
}

// The controls of one X,Y tab.
struct PairTab {
    // Page index for showPage. Page 3 is missing from kPairTabs because its list holds single
    // numbers typed into Edit5, not X,Y pairs.
    int page;
    // Widget names, looked up in the dialog at run time. The rows of kPairTabs fill these by
    // position, so a changed order here must be repeated there.
    std::string list, x, xUnit, y, yUnit, add, edit;
};

// Tests also pick rows by index: 0 is the tab whose list is stored in OffsetList, 1 the one stored
// in SizeList. Inserting a row in front would make them drive the wrong tab.
const std::vector<PairTab> kPairTabs = {
    { 1, "ListBox1", "Edit1", "RadioGroup2", "Edit2", "RadioGroup3", "Button6", "Button7" },
    { 2, "ListBox2", "Edit3", "RadioGroup4", "Edit4", "RadioGroup5", "Button11", "Button12" },
    { 4, "ListBox4", "Edit6", "RadioGroup6", "Edit7", "RadioGroup7", "Button21", "Button22" },
};

class ListEditing : public Settings {
protected:
    // Fills both halves of a pair but adds nothing; the caller clicks add or edit afterwards.
    // Units are button indexes 0 to 3 in the radio group, for example 1 for 図寸mm and 3 for 図寸ｍ.
    void fillPair(const PairTab& tab, const QString& x, int xUnit, const QString& y, int yUnit)
    {
        typeInto(tab.x, x);
        clickUnit(tab.xUnit, xUnit);
        typeInto(tab.y, y);
        clickUnit(tab.yUnit, yUnit);
        // Focus is parked on the add button so that a later check of the focused widget means
        // something: a field that has the focus after a refusal got it from the dialog, not from
        // the typing above.
        dialog<QPushButton>(tab.add)->setFocus();
    }
};

class PairEntries : public ListEditing, public testing::WithParamInterface<cases::PairEntry> { };

TEST_P(PairEntries, AreAddedWithTheirUnitsOrRefusedWithTheFocusOnTheField)
{
    const cases::PairEntry& entry = GetParam();
    // The lists are given in tab order, and the third one stays empty because this test never
    // opens page 3. The other three start with one entry, so an addition shows up as a second row.
    start(PresetFileBytes(0, { { "first" }, { "first" }, {}, { "first" } }));
    withSettings([&] {
        for (const PairTab& tab : kPairTabs) {
            SCOPED_TRACE(tab.list);
            showPage(tab.page);
            fillPair(tab, fromUtf8(entry.x), entry.xUnit, fromUtf8(entry.y), entry.yUnit);
            click(tab.add);
            // An empty expected item marks an entry that must be refused; otherwise it is the
            // exact text appended after "first".
            if (!entry.item.empty()) {
                EXPECT_EQ(items(tab.list), (QStringList { QStringLiteral("first"), fromUtf8(entry.item) }));
                continue;
            }
            EXPECT_EQ(items(tab.list), QStringList { QStringLiteral("first") });
            auto* field = dialog<QLineEdit>(std::string(entry.refused) == "x" ? tab.x : tab.y);
            EXPECT_EQ(focused(), field);
            // The refused text has to be fully selected, so that the next keystroke replaces it.
            EXPECT_EQ(field->selectedText(), field->text());
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Entries, PairEntries, testing::ValuesIn(cases::kPairEntries), RowName());

class DivisionEntries : public ListEditing, public testing::WithParamInterface<cases::DivisionEntry> { };

TEST_P(DivisionEntries, AreWholeNumbersFromTwoToTenThousand)
{
    start(PresetFileBytes(0, { {}, {}, { "3" } }));
    withSettings([&] {
        showPage(3);
        const QString typed = fromUtf8(GetParam().typed);
        const QString item = fromUtf8(GetParam().item);
        typeInto("Edit5", typed);
        click("Button16");
        // As with the pairs, an empty expected item stands for a refusal: the list keeps its
        // single "3" and the focus goes to the field.
        if (item.isEmpty()) {
            EXPECT_EQ(items("ListBox3"), QStringList { QStringLiteral("3") });
            EXPECT_EQ(focused(), dialog<QLineEdit>("Edit5"));
        } else {
            EXPECT_EQ(items("ListBox3"), (QStringList { QStringLiteral("3"), item }));
        }
        // Replacing takes the same checks.
        clickItem("ListBox3", 0);
        // The text is typed again because selecting a row can change what the field shows.
        typeInto("Edit5", typed);
        click("Button17");
        // Row 0 is the one being replaced, so a refused entry leaves "3" there and an accepted one
        // takes its place, whatever the addition above appended.
        EXPECT_EQ(items("ListBox3").first(), item.isEmpty() ? QStringLiteral("3") : item);
    });
}

INSTANTIATE_TEST_SUITE_P(Entries, DivisionEntries, testing::ValuesIn(cases::kDivisionEntries), RowName());

class MovesAndDeletes : public ListEditing, public testing::WithParamInterface<cases::MoveCase> { };

// The chamfer tab's buttons.
std::string buttonOf(cases::ListButton button)
{
    switch (button) {
    case cases::ListButton::Up:
        return "Button18";
    case cases::ListButton::Down:
        return "Button19";
    case cases::ListButton::Delete:
        return "Button20";
    }
    // The switch has no default and covers the three enumerators, so only a value outside them
    // gets here. The empty string keeps the function returning on every path.
    return {};
}

TEST_P(MovesAndDeletes, ChangeTheListAndItsSelection)
{
    const cases::MoveCase& move = GetParam();
    std::vector<std::string> entries;
    // The preset file holds CP932 bytes while the cases are UTF-8, so each entry is converted
    // before it is written; the comparison below goes back to the UTF-8 texts.
    for (const std::string& item : move.list)
        entries.push_back(ToCp932(fromUtf8(item)));
    start(PresetFileBytes(0, { {}, {}, {}, entries }));
    withSettings([&] {
        showPage(4);
        // A negative index means the button is clicked with no row selected.
        if (move.selected >= 0)
            clickItem("ListBox4", move.selected);
        click(buttonOf(move.button));
        EXPECT_EQ(items("ListBox4"), fromUtf8(move.after));
        EXPECT_EQ(selectedRow("ListBox4"), move.selectedAfter);
    });
}

INSTANTIATE_TEST_SUITE_P(Lists, MovesAndDeletes, testing::ValuesIn(cases::kMoveCases), RowName());

TEST_F(ListEditing, ClickingAnItemShowsItButMovingItDoesNotRefreshThePanel)
{
    // The bytes spell 15図寸mm in CP932. The entry has no comma, and the checks below expect its one
    // length and unit in both the X and the Y controls.
    start(PresetFileBytes(0, { { "a", "15\x90\x7D\x90\xA1mm", "c" } }));
    withSettings([&] {
        showPage(1);
        clickItem("ListBox1", 1);
        EXPECT_EQ(fieldText("Edit1"), QStringLiteral("15"));
        EXPECT_EQ(fieldText("Edit2"), QStringLiteral("15"));
        EXPECT_EQ(unitOf("RadioGroup2"), 1);
        EXPECT_EQ(unitOf("RadioGroup3"), 1);
        // A marker no item contains: if moving the row refreshed the panel, this text would be
        // gone.
        typeInto("Edit1", QStringLiteral("typed"));
        // Moves the selected row up, giving 15図寸mm, a, c with row 0 selected. The Down key below
        // therefore lands on "a" in row 1.
        click("Button3");
        EXPECT_EQ(fieldText("Edit1"), QStringLiteral("typed"));
        // The keyboard moves the selection like a click.
        QTest::keyClick(dialog<QListView>("ListBox1"), Qt::Key_Down);
        EXPECT_EQ(fieldText("Edit1"), QStringLiteral("a"));
        EXPECT_EQ(selectedRow("ListBox1"), 1);
    });
}

TEST_F(ListEditing, AClickBelowTheItemsOrACtrlClickKeepsTheSelection)
{
    start(PresetFileBytes(0, { { "a", "b" } }));
    withSettings([&] {
        showPage(1);
        clickItem("ListBox1", 1);
        auto* list = dialog<QListView>("ListBox1");
        // Five pixels above the bottom edge of the viewport lies well under two short rows, so the
        // click hits no item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 5));
        EXPECT_EQ(selectedRow("ListBox1"), 1);
        // In Qt's single selection mode a Ctrl-click on the selected row normally deselects it;
        // here the row must stay selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
            list->visualRect(list->model()->index(1, 0)).center());
        EXPECT_EQ(selectedRow("ListBox1"), 1);
        // Moving up acts on the selected row, so "b" reaching the top shows that the selection
        // still works and is not merely reported.
        click("Button3");
        EXPECT_EQ(items("ListBox1"), (QStringList { QStringLiteral("b"), QStringLiteral("a") }));
    });
}

TEST_F(ListEditing, FocusAloneSelectsAndShowsNothing)
{
    // The exchange values and the preset differ on purpose: Edit1 reads "9" if the focus left it
    // alone, and would read "1" had the item "1,2" been shown.
    start(PresetFileBytes(0, { { "1,2" } }), ExchangeFileBytes({ "9", "0", "b", "c", "d" }));
    withSettings([&] {
        showPage(1);
        dialog<QListView>("ListBox1")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(selectedRow("ListBox1"), -1);
        EXPECT_EQ(fieldText("Edit1"), QStringLiteral("9"));
    });
}

TEST_F(ListEditing, EditingReplacesTheSelectedItemInPlace)
{
    start(PresetFileBytes(0, { {}, { "a", "b", "c" } }));
    withSettings([&] {
        showPage(2);
        const PairTab& size = kPairTabs[1];
        fillPair(size, QStringLiteral("5"), 3, QStringLiteral("6"), 2);
        click(size.edit);
        EXPECT_EQ(items(size.list), fromUtf8(cases::kAbc)) << "nothing selected, nothing replaced";
        clickItem(size.list, 1);
        // The pair is entered again because clicking "b" shows that item in the panel, overwriting
        // what was typed before.
        fillPair(size, QStringLiteral("5"), 3, QStringLiteral("6"), 2);
        click(size.edit);
        EXPECT_EQ(items(size.list),
            (QStringList { QStringLiteral("a"), QStringLiteral("5図寸ｍ,6ｍ"), QStringLiteral("c") }));
        EXPECT_EQ(selectedRow(size.list), 1);
        // Adding appends at the end and leaves row 1 selected, so the deletion that follows
        // removes the replaced item and not the new one.
        click(size.add);
        EXPECT_EQ(items(size.list).size(), 4);
        EXPECT_EQ(selectedRow(size.list), 1);
        click("Button10");
        click(size.edit);
        EXPECT_EQ(items(size.list).size(), 3) << "after a deletion nothing is selected to replace";
    });
}

TEST_F(ListEditing, AFullListTakesNoMoreButStillEdits)
{
    start();
    // The store is filled directly, before the dialog opens and reads it. The count and the vector
    // are separate variables and have to be set together.
    OffsetCount = 32766;
    OffsetList.assign(32766, "1");
    withSettings([&] {
        showPage(1);
        const PairTab& offset = kPairTabs[0];
        // Empty values would fail the entry check and move the focus to a field. The focus staying
        // on the button shows that the count is tested first.
        fillPair(offset, QString(), 0, QString(), 0);
        click(offset.add);
        EXPECT_EQ(items(offset.list).size(), 32766);
        EXPECT_EQ(focused(), dialog<QPushButton>(offset.add)) << "a full list refuses before any check";
        dialog<QListView>(offset.list)->setFocus();
        // End selects the last of the 32766 rows without scrolling to it by mouse; the list needs
        // the focus first to receive the key.
        QTest::keyClick(dialog<QListView>(offset.list), Qt::Key_End);
        fillPair(offset, QStringLiteral("8"), 0, QStringLiteral("9"), 0);
        click(offset.edit);
        EXPECT_EQ(items(offset.list).last(), QStringLiteral("8,9"));
        click("Button1");
    });
    EXPECT_EQ(OffsetCount, 32766);
    EXPECT_EQ(OffsetList.back(), "8,9");
}

TEST_F(ListEditing, AfterOkThePaletteOffersTheNewPresets)
{
    start();
    withSettings([&] {
        showPage(3);
        typeInto("Edit5", QStringLiteral("4"));
        click("Button16");
        showPage(1);
        fillPair(kPairTabs[0], QStringLiteral("3"), 1, QStringLiteral("4"), 1);
        click("Button6");
        click("Button1");
    });
    // Row 0 is there without any preset, so the first stored entry is row 1. ASSERT stops the test
    // here if it did not arrive.
    ASSERT_EQ(combo(1)->count(), 2);
    EXPECT_EQ(combo(1)->itemText(1), QStringLiteral("3図寸mm,4図寸mm"));
    EXPECT_EQ(combo(4)->itemText(1), QStringLiteral("4"));
    EXPECT_EQ(DivisionList, (std::vector<std::string> { "4" }));
}

// A list reads the store's entries until its first change, which leaves
// the store as it was until OK; after OK each list reads what was stored.
TEST_F(ListEditing, AListReadsTheStoreUntilItsFirstChangeAndTheStoredEntriesAfterOk)
{
    start(PresetFileBytes(0, { { "a", "b" }, { "c" } }));
    withSettings([&] {
        showPage(1);
        clickItem("ListBox1", 0);
        click("Button5");
        EXPECT_EQ(items("ListBox1"), QStringList { QStringLiteral("b") });
        // The dialog already shows only "b", yet the store still has both entries: the deletion
        // works on the list's own copy until OK.
        EXPECT_EQ(OffsetList, (std::vector<std::string> { "a", "b" }));
        click("Button1");
    });
    EXPECT_EQ(OffsetList, (std::vector<std::string> { "b" }));
    // This list was never changed, so OK must leave its entry as loaded instead of storing an
    // empty copy.
    EXPECT_EQ(SizeList, (std::vector<std::string> { "c" }));
    EXPECT_EQ(items("ListBox1"), QStringList { QStringLiteral("b") });
    EXPECT_EQ(items("ListBox2"), QStringList { QStringLiteral("c") });
}

} // namespace
