// The palette window: its two layouts, the drop-down lists filled from the
// store, and every change by the user written at once to the exchange file.

#include <filesystem>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ExchangeFile.h"
#include "PaletteFixture.h"
#include "QtText.h"
#include "RowName.h"
#include "TestTexts.h"
#include "Unit1z.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

using texts::kHeader;
const std::string& kUnset = texts::kUnspecified;

// Helpers shared by the tests below. The window's lists are numbered 1 to 5; number 2 is the fixed
// base point list, so it is never passed to type() or selectAll(), which need a line edit.
class Palette : public PaletteFixture {
protected:
    // Types into an editable list as a user does, one key at a time, with
    // the focus in the list.
    void type(int comboNumber, const QString& keys)
    {
        // Focus only takes effect in an active window, so activation is awaited before any key is
        // sent.
        m_palette->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_palette.get()));
        combo(comboNumber)->setFocus();
        // The delay of 1 ms lets the event loop run between keys, so a queued change goes out
        // before the next key arrives. The processEvents() after it does the same for the last
        // key.
        QTest::keyClicks(combo(comboNumber), keys, Qt::NoModifier, 1);
        QApplication::processEvents();
    }
    // With the whole text selected, the next key typed replaces it instead of adding to it.
    void selectAll(int comboNumber) { combo(comboNumber)->lineEdit()->selectAll(); }
    // Returns the six panels' offsets along the layout's direction, in panel order, and checks in
    // passing that each one lies at 0 across it.
    QList<int> panelPlaces(bool vertical) const
    {
        QList<int> places;
        for (int i = 1; i <= 6; ++i) {
            const auto* panel = child<QFrame>(("Panel" + std::to_string(i)).c_str());
            places << (vertical ? panel->y() : panel->x());
            EXPECT_EQ(vertical ? panel->x() : panel->y(), 0);
        }
        return places;
    }
};

// screenType goes into the preset file that the window starts with; vertical is the layout
// expected from it.
struct LayoutCase {
    const char* name;
    int screenType;
    bool vertical;
};

class PaletteLayout : public Palette, public testing::WithParamInterface<LayoutCase> { };

TEST_P(PaletteLayout, PlacesTheSixPanelsByTheOrientation)
{
    start(PresetFileBytes(GetParam().screenType, {}));
    if (GetParam().vertical) {
        // Six panels of height 41 stacked without gaps: 6 x 41 = 246.
        EXPECT_EQ(m_palette->size(), QSize(185, 246));
        EXPECT_EQ(panelPlaces(true), (QList<int> { 0, 41, 82, 123, 164, 205 }));
    } else {
        // Five panels are 185 wide and the fourth is 129: 5 x 185 + 129 = 1054. The narrow one
        // puts the fifth panel at 555 + 129 = 684.
        EXPECT_EQ(m_palette->size(), QSize(1054, 41));
        EXPECT_EQ(panelPlaces(false), (QList<int> { 0, 185, 370, 555, 684, 869 }));
    }
}

// 5 and -1 pin the rule that only 0 is horizontal; a test for "equals 1" would fail these rows.
INSTANTIATE_TEST_SUITE_P(Orientations, PaletteLayout,
    testing::Values(LayoutCase { "horizontal", 0, false }, LayoutCase { "vertical", 1, true },
        LayoutCase { "five_is_vertical", 5, true }, LayoutCase { "negative_is_vertical", -1, true }),
    RowName());

TEST_F(Palette, TheFormHoldsItsControlsAsDesigned)
{
    start();
    EXPECT_EQ(m_palette->windowTitle(), QStringLiteral("[Tovel] k731：四角の作図"));
    EXPECT_TRUE(m_palette->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(m_palette->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal limits are what makes the window's size fixed.
    EXPECT_EQ(m_palette->minimumSize(), m_palette->maximumSize());
    EXPECT_EQ(m_palette->pos(), QPoint(196, 104));
    EXPECT_EQ(child<QPushButton>("Button1")->text(), QStringLiteral("設定(&S)"));
    EXPECT_EQ(child<QPushButton>("Button2")->text(), QStringLiteral("閉じる(&X)"));
    EXPECT_EQ(m_palette->font().pixelSize(), 13);
    EXPECT_FALSE(m_palette->windowIcon().isNull());
    QStringList bases;
    for (int i = 0; i < combo(2)->count(); ++i)
        bases << combo(2)->itemText(i);
    // The joined text checks the nine names and their order at once. The order matters because the
    // item's index is the number written to the exchange file.
    EXPECT_EQ(bases.join(QString()), QStringLiteral("左下中下右下左中中中右中左上中上右上"));
    EXPECT_FALSE(combo(2)->isEditable());
    for (int number : { 1, 3, 4, 5 }) {
        EXPECT_TRUE(combo(number)->isEditable());
        // Under QComboBox's default policy Enter would add the typed text as a new item, and the
        // lists would no longer match the store.
        EXPECT_EQ(combo(number)->insertPolicy(), QComboBox::NoInsert);
    }
}

TEST_F(Palette, WithNoFilesItShowsTheDefaultsAndWritesNothing)
{
    start();
    for (int number : { 1, 3, 4, 5 }) {
        EXPECT_EQ(combo(number)->count(), 1);
        EXPECT_EQ(combo(number)->itemText(0), ToQString(kUnset));
        EXPECT_EQ(combo(number)->currentText(), ToQString(kUnset));
    }
    EXPECT_EQ(combo(2)->currentText(), QStringLiteral("左下"));
    // Refilling the lists changes them from the program's side. Events are processed afterwards so
    // that a write queued by it would have happened before the file is looked for.
    m_palette->ArrangePalette();
    QApplication::processEvents();
    EXPECT_FALSE(exchangeExists());
}

TEST_F(Palette, ListsAreFilledFromTheStoreBehindTheUnsetItem)
{
    // The four groups fill lists 1, 3, 4 and 5 in that order. The unset item comes first, so a
    // store entry at index i is item i + 1: "5" has index 1 and is item 2. A comma does not split
    // an entry.
    start(PresetFileBytes(0, { { "10,20", "5" }, { "100" }, { "2", "3", "4" }, {} }));
    EXPECT_EQ(combo(1)->count(), 3);
    EXPECT_EQ(combo(1)->itemText(2), QStringLiteral("5"));
    EXPECT_EQ(combo(3)->itemText(1), QStringLiteral("100"));
    EXPECT_EQ(combo(4)->count(), 4);
    EXPECT_EQ(combo(5)->count(), 1);
}

TEST_F(Palette, TypingWritesTheFileOnceForEveryCharacter)
{
    start();
    selectAll(1);
    type(1, QStringLiteral("1"));
    EXPECT_EQ(exchangeValue(0), "1");
    // With the file gone, only a new write by the second key can bring it back, and that write has
    // to hold all the values again.
    std::filesystem::remove(exchangePath());
    type(1, QStringLiteral("2"));
    EXPECT_EQ(exchangeValue(0), "12");
    // After the header comes one line for each list, so list n is value n - 1. The base point is
    // written as its index, the others as text.
    EXPECT_EQ(exchangeLines(), (std::vector<std::string> { kHeader, "12", "0", kUnset, kUnset, kUnset }));
}

TEST_F(Palette, KeysFasterThanTheEventLoopStillWriteEachText)
{
    start();
    selectAll(1);
    // A click without a delay does not run the event loop, so the change it causes stays queued.
    // Both readings are taken before processEvents(), since a failed check should not depend on
    // what is flushed later.
    QTest::keyClick(combo(1), Qt::Key_1);
    const auto first = exchangeValue(0);
    QTest::keyClick(combo(1), Qt::Key_2);
    const auto second = exchangeValue(0);
    QApplication::processEvents();
    EXPECT_EQ(first, "<no file>"); // the first key's change is still queued
    EXPECT_EQ(second, "1"); // and goes out before the second key is handled
    EXPECT_EQ(exchangeValue(0), "12");
}

TEST_F(Palette, DeletingACharacterIsAChangeToo)
{
    start(std::nullopt, ExchangeFileBytes({ "123", "0", "a", "b", "c" }));
    // Puts the caret behind the "3" with nothing selected, so Backspace removes one character and
    // not a whole selection.
    combo(1)->lineEdit()->end(false);
    QTest::keyClick(combo(1), Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(exchangeValue(0), "12");
}

TEST_F(Palette, AnyTextIsStoredAsTyped)
{
    start();
    selectAll(4);
    type(4, QStringLiteral(" x1 "));
    // The spaces at both ends must survive: the value is neither trimmed nor checked for being a
    // number.
    EXPECT_EQ(exchangeValue(3), " x1 ");
}

TEST_F(Palette, APasteWritesOnceAndStopsAtTheFirstLineBreak)
{
    start(std::nullopt, ExchangeFileBytes({ "ab", "0", "a", "b", "c" }));
    QApplication::clipboard()->setText(QStringLiteral("12\r\n34"));
    combo(3)->lineEdit()->selectAll();
    QTest::keyClick(combo(3), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(exchangeValue(2), "12");
    // The exchange file holds one value a line, so a line break inside a value would push the
    // later values down. Six lines are the header and the five values.
    EXPECT_EQ(exchangeLines().size(), 6u);
    // The caret stands between "1" and "2". Only the "x" before the break goes in, and the text
    // behind the caret stays: "1x2".
    combo(3)->lineEdit()->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    QTest::keyClick(combo(3), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(exchangeValue(2), "1x2");
}

TEST_F(Palette, PickingAnItemWritesItsExactBytes)
{
    // 0x81 0xFF is no code page 932 character; the item keeps it all the same.
    start(PresetFileBytes(0,
        { { "10,20",
            "\x81\xFF"
            "7" } }));
    // The first Down lands on item 0, the unset one, and the next two on the stored entries. No
    // events are processed in between: a pick is in the file as soon as its key has been handled,
    // unlike typed text.
    QTest::keyClick(combo(1), Qt::Key_Down);
    EXPECT_EQ(exchangeValue(0), kUnset);
    QTest::keyClick(combo(1), Qt::Key_Down);
    EXPECT_EQ(exchangeValue(0), "10,20");
    QTest::keyClick(combo(1), Qt::Key_Down);
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // "\xFF7" would be a single escape.
    EXPECT_EQ(exchangeValue(0),
        "\x81\xFF"
        "7");
}

TEST_F(Palette, TypingIsCompletedAgainstTheItemsInAnyLetterCase)
{
    start(PresetFileBytes(0, { {}, { "ABC-10" } }));
    selectAll(3);
    type(3, QStringLiteral("ab"));
    // The typed letters stay and only the rest comes from the item: "ab" and "C-10" from "ABC-10".
    // The file gets the same mixture.
    EXPECT_EQ(combo(3)->currentText(), QStringLiteral("abC-10"));
    EXPECT_EQ(exchangeValue(2), "abC-10");
    // Leaving the field keeps the letters as they are.
    child<QPushButton>("Button1")->setFocus();
    // The focus has now left the list by way of a button, the moment when a combo box could
    // replace the text by the matching item's "ABC-10".
    m_palette->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(combo(3)->currentText(), QStringLiteral("abC-10"));
}

TEST_F(Palette, EnterThatAppliesTheCompletionWritesTheTextThenShown)
{
    start(PresetFileBytes(0, { { "Abc" } }));
    selectAll(1);
    type(1, QStringLiteral("a"));
    EXPECT_EQ(exchangeValue(0), "abc");
    // Enter swaps the completed "abc" for the item's own "Abc". They differ only in case, but it
    // is still a change of text and has to reach the file.
    QTest::keyClick(combo(1), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("Abc"));
    EXPECT_EQ(exchangeValue(0), "Abc");
}

TEST_F(Palette, ACompletionFromAnItemThatIsNotCodePage932WritesTheItemsBytes)
{
    // 81 7F shows as "・", which code page 932 writes as 81 45.
    start(PresetFileBytes(0, { { "xy\x81\x7F" } }));
    selectAll(1);
    type(1, QStringLiteral("x"));
    // Converting the shown text back would give 81 45, so a completed text has to be written from
    // the item's stored bytes.
    EXPECT_EQ(exchangeValue(0), "xy\x81\x7F");
    // The completed part behind the "x" is selected, so "z" replaces it. "xz" matches no item and
    // is written from the text itself.
    type(1, QStringLiteral("z"));
    EXPECT_EQ(exchangeValue(0), "xz");
}

// Each item that an arrow key reaches in the open list is a pick; the mouse
// only points, and Escape closes the list on the last item picked.
TEST_F(Palette, EachItemReachedWithTheArrowsOfTheOpenListIsWritten)
{
    start(PresetFileBytes(0, { { "10", "20" } }));
    combo(1)->showPopup();
    QAbstractItemView* list = combo(1)->view();
    // Fatal, because the keys below would prove nothing on a list that never opened.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // The list opens on its first item.
    const std::vector<std::pair<Qt::Key, std::string>> presses = { { Qt::Key_Down, "10" }, { Qt::Key_Down, "20" },
        { Qt::Key_Up, "10" }, { Qt::Key_Up, kUnset }, { Qt::Key_End, "20" } };
    // File and field are compared after each key without processing events, so every step has to
    // be written at once and not just the last one.
    for (const auto& [key, written] : presses) {
        QTest::keyClick(list, key);
        EXPECT_EQ(exchangeValue(0), written);
        EXPECT_EQ(combo(1)->currentText(), ToQString(written));
    }
    // Points at the row of "10" while "20" is the item picked. Escape must leave "20" in place,
    // whatever the mouse has highlighted.
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    QTest::keyClick(list, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(exchangeValue(0), "20");
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("20"));
}

// The fixed list opens with Alt+Down or F4, as the classic control does;
// Space is a letter it finds no item by, not a way to open it.
TEST_F(Palette, SpaceLeavesTheBasePointListClosedAndItsValue)
{
    start(std::nullopt, ExchangeFileBytes({ "0", "3", "0", "0", "0" }));
    combo(2)->setFocus();
    // QComboBox by itself opens a list that is not editable on Space, so the palette has to keep
    // this key from doing that.
    QTest::keyClick(combo(2), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_FALSE(combo(2)->view()->isVisible());
    EXPECT_EQ(combo(2)->currentIndex(), 3);
    // Shows that the list can open at all; otherwise the check after Space would pass for the
    // wrong reason.
    QTest::keyClick(combo(2), Qt::Key_F4);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(combo(2)->view()->window()));
    combo(2)->hidePopup();
}

TEST_F(Palette, ValuesReadFromTheFileKeepTheirBytesUntilEdited)
{
    // 0x81 alone is only the first half of a two-byte character in code page 932, so it could not
    // survive being shown and converted back.
    start(std::nullopt, ExchangeFileBytes({ "\x81", "3", "\xFF\xFE", " 4 ", "\x80x" }));
    EXPECT_EQ(combo(2)->currentIndex(), 3);
    // Moving the base point from 3 to 4 rewrites the whole file. The four texts nobody edited must
    // come from the bytes read at the start, not from what the fields show.
    QTest::keyClick(combo(2), Qt::Key_Down);
    EXPECT_EQ(exchangeLines(), (std::vector<std::string> { kHeader, "\x81", "4", "\xFF\xFE", " 4 ", "\x80x" }));
}

TEST_F(Palette, ABasePointOutsideTheNineShowsNoneAndIsWrittenBack)
{
    start(std::nullopt, ExchangeFileBytes({ "a", "12", "b", "c", "d" }));
    // Items run from 0 to 8, so 12 selects none. The number is kept beside the display, and a
    // change in another list writes it back unchanged.
    EXPECT_EQ(combo(2)->currentIndex(), -1);
    EXPECT_EQ(combo(2)->currentText(), QString());
    selectAll(5);
    type(5, QStringLiteral("9"));
    EXPECT_EQ(exchangeLines(), (std::vector<std::string> { kHeader, "a", "12", "b", "c", "9" }));
    // From no selection, Down goes to the first item. Only this pick replaces the 12.
    QTest::keyClick(combo(2), Qt::Key_Down);
    EXPECT_EQ(exchangeValue(1), "0");
}

// The lists show the store's own entries; when the store is emptied (at
// close) before they are refilled, a row asked for reads empty.
TEST_F(Palette, AListAskedAfterTheStoreIsEmptiedShowsNothingStale)
{
    start(PresetFileBytes(0, { { "a", "b" } }));
    ASSERT_EQ(combo(1)->count(), 3);
    EXPECT_EQ(combo(1)->itemText(2), QStringLiteral("b"));
    // The lists are not refilled here, so they still count three items while the entries behind
    // two of them are gone.
    ClearPresets();
    // The unset item is no entry of the store, so emptying the store does not touch it.
    EXPECT_EQ(combo(1)->itemText(0), ToQString(kUnset));
    EXPECT_EQ(combo(1)->itemText(2), QString());
    m_palette->ArrangePalette();
    EXPECT_EQ(combo(1)->count(), 1);
}

TEST_F(Palette, RefillingKeepsTheShownTextsAndWritesNothing)
{
    start(PresetFileBytes(0, { { "1" }, { "2" } }), ExchangeFileBytes({ "gone", "0", "b", "c", "d" }));
    // Starts without the file, so that its presence at the end could only come from a write by the
    // refill.
    std::filesystem::remove(exchangePath());
    // The count and the list are separate globals and have to be set together.
    OffsetCount = 2;
    OffsetList = { "x", "y" };
    m_palette->ArrangePalette();
    QApplication::processEvents();
    // "gone" is neither an old nor a new entry: a field's text does not depend on being in its
    // list.
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("gone"));
    EXPECT_EQ(combo(1)->count(), 3);
    EXPECT_FALSE(exchangeExists());
}

// A refill after the dialog's OK leaves the user's typing where it was.
TEST_F(Palette, RefillingKeepsTheFieldsCaretAndSelection)
{
    start(std::nullopt, ExchangeFileBytes({ "12345", "0", "b", "c", "d" }));
    std::filesystem::remove(exchangePath());
    QLineEdit* field = combo(1)->lineEdit();
    // A negative length selects backwards: from 4 to 1, which is "234" with the caret at the left
    // end. Restoring only the selected range would put the caret at 4.
    field->setSelection(4, -3);
    m_palette->ArrangePalette();
    EXPECT_EQ(field->selectedText(), QStringLiteral("234"));
    EXPECT_EQ(field->cursorPosition(), 1);
    // The same selected forwards: from 1 to 3, with the caret at the right end.
    field->setSelection(1, 2);
    m_palette->ArrangePalette();
    EXPECT_EQ(field->selectedText(), QStringLiteral("23"));
    EXPECT_EQ(field->cursorPosition(), 3);
    field->setCursorPosition(4);
    m_palette->ArrangePalette();
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(field->cursorPosition(), 4);
    EXPECT_FALSE(exchangeExists());
}

TEST_F(Palette, AFailedWriteKeepsTheValueForTheNextChange)
{
    start();
    // A directory in the file's place makes the write fail.
    std::filesystem::create_directory(exchangePath());
    selectAll(1);
    type(1, QStringLiteral("7"));
    EXPECT_TRUE(std::filesystem::is_directory(exchangePath()));
    std::filesystem::remove(exchangePath());
    selectAll(4);
    // A change in another list writes all five values, so the "7" that could not be written before
    // goes out with it.
    type(4, QStringLiteral("3"));
    EXPECT_EQ(exchangeLines(), (std::vector<std::string> { kHeader, "7", "0", kUnset, "3", kUnset }));
}

TEST_F(Palette, TheCloseButtonClosesThePalette)
{
    start();
    // Attached before the click, since a spy counts only the signals sent after it was made.
    QSignalSpy closed(m_palette.get(), &TForm1::Closed);
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(m_palette->isVisible());
    EXPECT_FALSE(std::filesystem::exists(presetPath())); // no copy was counted, so nothing is saved
}

} // namespace
