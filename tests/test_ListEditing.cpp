// Editing the four preset lists in the settings dialog: entry checks with
// units, adding, replacing, moving and deleting, and what the palette then
// offers.

#include <QComboBox>
#include <QTabWidget>

#include "QtText.h"
#include "RowName.h"
#include "SettingsFixture.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

// The controls of one X,Y tab.
struct PairTab {
    int page;
    std::string list, x, xUnit, y, yUnit, add, edit;
};

const std::vector<PairTab> kPairTabs = {
    { 1, "ListBox1", "Edit1", "RadioGroup2", "Edit2", "RadioGroup3", "Button6", "Button7" },
    { 2, "ListBox2", "Edit3", "RadioGroup4", "Edit4", "RadioGroup5", "Button11", "Button12" },
    { 4, "ListBox4", "Edit6", "RadioGroup6", "Edit7", "RadioGroup7", "Button21", "Button22" },
};

class ListEditing : public Settings {
protected:
    void fillPair(const PairTab& tab, const QString& x, int xUnit, const QString& y, int yUnit)
    {
        typeInto(tab.x, x);
        clickUnit(tab.xUnit, xUnit);
        typeInto(tab.y, y);
        clickUnit(tab.yUnit, yUnit);
        dialog<QPushButton>(tab.add)->setFocus();
    }
};

struct PairEntry {
    const char* name;
    QString x;
    int xUnit;
    QString y;
    int yUnit;
    QString item; // empty when refused
    const char* refused; // "x" or "y" for the field that takes the focus
};

class PairEntries : public ListEditing, public testing::WithParamInterface<PairEntry> { };

TEST_P(PairEntries, AreAddedWithTheirUnitsOrRefusedWithTheFocusOnTheField)
{
    const PairEntry& entry = GetParam();
    start(PresetFileBytes(0, { { "first" }, { "first" }, {}, { "first" } }));
    withSettings([&] {
        for (const PairTab& tab : kPairTabs) {
            SCOPED_TRACE(tab.list);
            showPage(tab.page);
            fillPair(tab, entry.x, entry.xUnit, entry.y, entry.yUnit);
            click(tab.add);
            if (!entry.item.isEmpty()) {
                EXPECT_EQ(items(tab.list), (QStringList { QStringLiteral("first"), entry.item }));
                continue;
            }
            EXPECT_EQ(items(tab.list), QStringList { QStringLiteral("first") });
            auto* field = dialog<QLineEdit>(std::string(entry.refused) == "x" ? tab.x : tab.y);
            EXPECT_EQ(focused(), field);
            EXPECT_EQ(field->selectedText(), field->text());
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Entries, PairEntries,
    testing::Values(
        PairEntry { "plain", QStringLiteral("10"), 0, QStringLiteral("20"), 1, QStringLiteral("10,20図寸mm"), "" },
        PairEntry { "blanks_kept", QStringLiteral(" 1 0 "), 0, QStringLiteral("2"), 0, QStringLiteral(" 1 0 ,2"), "" },
        PairEntry {
            "negative_and_zero", QStringLiteral("-5"), 2, QStringLiteral("0"), 3, QStringLiteral("-5ｍ,0図寸ｍ"), "" },
        PairEntry { "letters_with_digits", QStringLiteral("a1"), 0, QStringLiteral("2b"), 1,
            QStringLiteral("a1,2b図寸mm"), "" },
        PairEntry { "comma_inside", QStringLiteral("10,5"), 0, QStringLiteral("20"), 0, QStringLiteral("10,5,20"), "" },
        PairEntry { "x_empty", QString(), 0, QStringLiteral("20"), 0, QString(), "x" },
        PairEntry { "x_blanks_only", QStringLiteral("   "), 0, QStringLiteral("20"), 0, QString(), "x" },
        PairEntry { "x_letters_only", QStringLiteral("abc"), 0, QStringLiteral("20"), 0, QString(), "x" },
        PairEntry { "x_full_width_digits", QStringLiteral("１２"), 0, QStringLiteral("20"), 0, QString(), "x" },
        PairEntry { "both_refused", QStringLiteral("x"), 0, QStringLiteral("y"), 0, QString(), "x" },
        PairEntry { "y_refused", QStringLiteral("10"), 1, QStringLiteral("ｙ"), 0, QString(), "y" }),
    RowName());

struct DivisionEntry {
    const char* name;
    QString typed;
    QString item; // empty when refused
};

class DivisionEntries : public ListEditing, public testing::WithParamInterface<DivisionEntry> { };

TEST_P(DivisionEntries, AreWholeNumbersFromTwoToTenThousand)
{
    start(PresetFileBytes(0, { {}, {}, { "3" } }));
    withSettings([&] {
        showPage(3);
        typeInto("Edit5", GetParam().typed);
        click("Button16");
        if (GetParam().item.isEmpty()) {
            EXPECT_EQ(items("ListBox3"), QStringList { QStringLiteral("3") });
            EXPECT_EQ(focused(), dialog<QLineEdit>("Edit5"));
        } else {
            EXPECT_EQ(items("ListBox3"), (QStringList { QStringLiteral("3"), GetParam().item }));
        }
        // Replacing takes the same checks.
        clickItem("ListBox3", 0);
        typeInto("Edit5", GetParam().typed);
        click("Button17");
        EXPECT_EQ(items("ListBox3").first(), GetParam().item.isEmpty() ? QStringLiteral("3") : GetParam().item);
    });
}

INSTANTIATE_TEST_SUITE_P(Entries, DivisionEntries,
    testing::Values(DivisionEntry { "blanks_dropped", QStringLiteral(" 1 2 "), QStringLiteral("12") },
        DivisionEntry { "two", QStringLiteral("2"), QStringLiteral("2") },
        DivisionEntry { "ten_thousand", QStringLiteral("10000"), QStringLiteral("10000") },
        DivisionEntry { "leading_zero", QStringLiteral("05"), QString() },
        DivisionEntry { "plus_sign", QStringLiteral("+5"), QString() },
        DivisionEntry { "one", QStringLiteral("1"), QString() },
        DivisionEntry { "above_limit", QStringLiteral("10001"), QString() },
        DivisionEntry { "full_width", QStringLiteral("１２"), QString() },
        DivisionEntry { "empty", QString(), QString() },
        DivisionEntry { "hexadecimal", QStringLiteral("$10"), QString() },
        DivisionEntry { "decimal_point", QStringLiteral("2.5"), QString() }),
    RowName());

struct MoveCase {
    const char* name;
    QStringList list;
    int selected; // -1 for none
    const char* button;
    QStringList after;
    int selectedAfter;
};

class MovesAndDeletes : public ListEditing, public testing::WithParamInterface<MoveCase> { };

TEST_P(MovesAndDeletes, ChangeTheListAndItsSelection)
{
    const MoveCase& move = GetParam();
    std::vector<std::string> entries;
    for (const QString& item : move.list)
        entries.push_back(ToCp932(item));
    start(PresetFileBytes(0, { {}, {}, {}, entries }));
    withSettings([&] {
        showPage(4);
        if (move.selected >= 0)
            clickItem("ListBox4", move.selected);
        click(move.button);
        EXPECT_EQ(items("ListBox4"), move.after);
        EXPECT_EQ(selectedRow("ListBox4"), move.selectedAfter);
    });
}

const QStringList kAbc = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };

INSTANTIATE_TEST_SUITE_P(Lists, MovesAndDeletes,
    testing::Values(
        MoveCase { "up", kAbc, 1, "Button18", { QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c") }, 0 },
        MoveCase { "down", kAbc, 1, "Button19", { QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b") }, 2 },
        MoveCase { "up_on_first", kAbc, 0, "Button18", kAbc, 0 },
        MoveCase { "down_on_last", kAbc, 2, "Button19", kAbc, 2 },
        MoveCase { "up_unselected", kAbc, -1, "Button18", kAbc, -1 },
        MoveCase { "down_unselected", kAbc, -1, "Button19", kAbc, -1 },
        MoveCase { "up_single", { QStringLiteral("a") }, 0, "Button18", { QStringLiteral("a") }, 0 },
        MoveCase { "down_single", { QStringLiteral("a") }, 0, "Button19", { QStringLiteral("a") }, 0 },
        MoveCase { "delete", kAbc, 1, "Button20", { QStringLiteral("a"), QStringLiteral("c") }, -1 },
        MoveCase { "delete_unselected", kAbc, -1, "Button20", kAbc, -1 }),
    RowName());

TEST_F(ListEditing, ClickingAnItemShowsItButMovingItDoesNotRefreshThePanel)
{
    start(PresetFileBytes(0, { { "a", "15\x90\x7D\x90\xA1mm", "c" } }));
    withSettings([&] {
        showPage(1);
        clickItem("ListBox1", 1);
        EXPECT_EQ(fieldText("Edit1"), QStringLiteral("15"));
        EXPECT_EQ(fieldText("Edit2"), QStringLiteral("15"));
        EXPECT_EQ(unitOf("RadioGroup2"), 1);
        EXPECT_EQ(unitOf("RadioGroup3"), 1);
        typeInto("Edit1", QStringLiteral("typed"));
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
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 5));
        EXPECT_EQ(selectedRow("ListBox1"), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
            list->visualRect(list->model()->index(1, 0)).center());
        EXPECT_EQ(selectedRow("ListBox1"), 1);
        click("Button3");
        EXPECT_EQ(items("ListBox1"), (QStringList { QStringLiteral("b"), QStringLiteral("a") }));
    });
}

TEST_F(ListEditing, FocusAloneSelectsAndShowsNothing)
{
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
        EXPECT_EQ(items(size.list), kAbc) << "nothing selected, nothing replaced";
        clickItem(size.list, 1);
        fillPair(size, QStringLiteral("5"), 3, QStringLiteral("6"), 2);
        click(size.edit);
        EXPECT_EQ(items(size.list),
            (QStringList { QStringLiteral("a"), QStringLiteral("5図寸ｍ,6ｍ"), QStringLiteral("c") }));
        EXPECT_EQ(selectedRow(size.list), 1);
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
    OffsetCount = 32766;
    OffsetList.assign(32766, "1");
    withSettings([&] {
        showPage(1);
        const PairTab& offset = kPairTabs[0];
        fillPair(offset, QString(), 0, QString(), 0);
        click(offset.add);
        EXPECT_EQ(items(offset.list).size(), 32766);
        EXPECT_EQ(focused(), dialog<QPushButton>(offset.add)) << "a full list refuses before any check";
        dialog<QListView>(offset.list)->setFocus();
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
        EXPECT_EQ(OffsetList, (std::vector<std::string> { "a", "b" }));
        click("Button1");
    });
    EXPECT_EQ(OffsetList, (std::vector<std::string> { "b" }));
    EXPECT_EQ(SizeList, (std::vector<std::string> { "c" }));
    EXPECT_EQ(items("ListBox1"), QStringList { QStringLiteral("b") });
    EXPECT_EQ(items("ListBox2"), QStringList { QStringLiteral("c") });
}

} // namespace
