// The settings dialog, opened from the palette's real settings button: its
// form, the hand-over of the current values, and OK and every way of
// cancelling.

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "QtText.h"
#include "RowName.h"
#include "SettingsFixture.h"
#include "TestTexts.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

const std::string& kUnset = texts::kUnspecified;
// The suffix is written as code page 932 bytes, the encoding of the preset and exchange texts.
// After a number it selects the second unit item, index 1, in the cases below.
const std::string kZusunMm = "\x90\x7D\x90\xA1mm";

// The dialog's controls are built when it is first shown; what the window
// system and the preset file see of it is the same before and after.
TEST_F(Settings, TheFormHoldsItsControlsAsDesigned)
{
    start();
    // Run once before the dialog is first shown and once while it is open, so that building the
    // controls late cannot change the title, size, flags, icon or parent unnoticed.
    const auto expectWindowAsDesigned = [&] {
        EXPECT_EQ(m_settings->windowTitle(), QStringLiteral("[Tovel] k731：四角の作図"));
        EXPECT_EQ(m_settings->size(), QSize(338, 283));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        EXPECT_EQ(m_settings->minimumSize(), m_settings->maximumSize());
        EXPECT_FALSE(m_settings->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(m_settings->windowIcon().isNull());
        EXPECT_EQ(m_settings->parentWidget(), m_palette.get());
    };
    expectWindowAsDesigned();
    // The position is checked here alone and not in the shared lambda, so nothing is claimed about
    // it once the dialog is open.
    EXPECT_EQ(m_settings->pos(), QPoint(193, 115));
    withSettings([&] {
        expectWindowAsDesigned();
        auto* pages = dialog<QTabWidget>("PageControl1");
        QStringList tabs;
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i);
        EXPECT_EQ(tabs,
            (QStringList { QStringLiteral("全般(&0)"), QStringLiteral("２点オフセット(&1)"),
                QStringLiteral("サイズ指定(&2)"), QStringLiteral("多重指定(&3)"),
                QStringLiteral("面取・丸め指定(&4)") }));
        EXPECT_TRUE(dialog<QPushButton>("Button1")->isDefault());
        EXPECT_EQ(dialog<QPushButton>("Button1")->text(), QStringLiteral("ＯＫ(&Y)"));
        EXPECT_EQ(dialog<QPushButton>("Button2")->text(), QStringLiteral("キャンセル(&N)"));
        // Row 0 belongs to page 1, since page 0 has no item list. The loop therefore expects Tag =
        // row + 1: Button3 to Button5 carry 1 and Button18 to Button20 carry 4, the index of their
        // page in PageControl1.
        const std::vector<std::vector<std::string>> tagged
            = { { "Button3", "Button4", "Button5" }, { "Button8", "Button9", "Button10" },
                  { "Button13", "Button14", "Button15" }, { "Button18", "Button19", "Button20" } };
        for (std::size_t tab = 0; tab < tagged.size(); ++tab) {
            for (const std::string& button : tagged[tab])
                EXPECT_EQ(dialog<QPushButton>(button)->property("Tag").toInt(), static_cast<int>(tab) + 1) << button;
        }
        EXPECT_EQ(dialog<QListView>("ListBox3")->geometry(), QRect(0, 16, 137, 185));
        EXPECT_EQ(dialog<QGroupBox>("RadioGroup2")->geometry(), QRect(8, 32, 169, 57));
        // What an input method asks before it sends the field anything.
        EXPECT_FALSE(dialog<QLineEdit>("Edit5")->inputMethodQuery(Qt::ImEnabled).toBool());
    });
}

TEST_F(Settings, TheMemoStatesTheInputRulesLineForLine)
{
    start();
    withSettings([&] {
        auto* memo = dialog<QPlainTextEdit>("Memo1");
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        const QStringList lines = memo->toPlainText().split(u'\n');
        // An assertion that stops the lambda here, because the indexes below reach up to 15.
        ASSERT_EQ(lines.size(), 16);
        EXPECT_EQ(ToCp932(lines[0]),
            "\x81\xA6\x8A\x65\x92\x6C\x93\xFC\x97\xCD\x82\xC5\x82\xCD\x90\x94\x8E\xAE\x95\x5C"
            "\x8C\xBB\x82\xCD\x8E\x67\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81\x42");
        // The blank line holds one full-width space and is not empty, so the comparison would fail
        // on a trimmed line.
        EXPECT_EQ(lines[4], QStringLiteral("　"));
        EXPECT_EQ(lines[12], QStringLiteral("　2以上の整数値で入力して下さい。"));
        EXPECT_EQ(lines[15], QStringLiteral("　0より大きい正の値で入力して下さい。"));
    });
}

// Changes the orientation and deletes one list entry in the same visit, then checks that OK
// carries both to the globals and to the palette's window and combo boxes.
TEST_F(Settings, OkStoresTheOrientationAndListsAndRearrangesThePalette)
{
    start(PresetFileBytes(0, { { "1,2" }, { "30" }, { "4" }, { "5" } }));
    ASSERT_EQ(m_palette->width(), 1054);
    withSettings([&] {
        EXPECT_EQ(items("ListBox1"), QStringList { QStringLiteral("1,2") });
        EXPECT_EQ(selectedRow("ListBox1"), -1);
        QTest::mouseClick(dialog<QRadioButton>("RadioGroup1Item1"), Qt::LeftButton);
        showPage(4);
        clickItem("ListBox4", 0);
        // Button20 deletes the row selected just before it. Without the click on the row there
        // would be no selection, as ListBox1 shows with -1 above.
        click("Button20");
        click("Button1");
    });
    EXPECT_TRUE(m_settings->Accepted);
    EXPECT_EQ(ScreenType, 1);
    EXPECT_EQ(OffsetList, (std::vector<std::string> { "1,2" }));
    EXPECT_EQ(ChamferCount, 0);
    EXPECT_TRUE(ChamferList.empty());
    EXPECT_EQ(m_palette->size(), QSize(185, 246));
    // A combo box holds one entry more than its list, so the emptied chamfer list leaves a count
    // of 1.
    EXPECT_EQ(combo(5)->count(), 1);
    EXPECT_FALSE(exchangeExists()); // the palette's values stay; nothing is written
}

TEST_F(Settings, OkWithoutChangesStillRefillsThePalette)
{
    start(PresetFileBytes(0, { { "a" } }));
    // The store is changed behind the palette's back. Its combo box still counts 2, one entry plus
    // the standing one, and reaches 3 only if OK refills it although nothing was edited in the
    // dialog.
    OffsetCount = 2;
    OffsetList = { "a", "b" };
    ASSERT_EQ(combo(1)->count(), 2);
    withSettings([&] { click("Button1"); });
    EXPECT_EQ(combo(1)->count(), 3);
}

struct CancelCase {
    const char* name;
    // Called while the dialog is still open, with edits pending, and has to close it.
    std::function<void(TForm2&)> close;
};

// WithParamInterface adds GetParam to the Settings fixture, which itself stays usable by the plain
// TEST_F cases.
class SettingsCancel : public Settings, public testing::WithParamInterface<CancelCase> { };

// Makes two kinds of pending change, the orientation and a new list entry, and then closes the
// dialog in the way the case gives. The globals and the palette must not show either change.
TEST_P(SettingsCancel, LeavesTheStoreAndThePaletteAsTheyWere)
{
    start(PresetFileBytes(0, { { "keep" } }));
    withSettings([&] {
        QTest::mouseClick(dialog<QRadioButton>("RadioGroup1Item1"), Qt::LeftButton);
        showPage(1);
        typeInto("Edit1", QStringLiteral("1"));
        typeInto("Edit2", QStringLiteral("2"));
        click("Button6");
        // Proves that the entry was really added to the dialog's list, beside "keep"; otherwise
        // the checks after cancelling would pass for nothing.
        EXPECT_EQ(items("ListBox1").size(), 2);
        GetParam().close(*m_settings);
    });
    EXPECT_FALSE(m_settings->Accepted);
    EXPECT_EQ(ScreenType, 0);
    EXPECT_EQ(OffsetList, (std::vector<std::string> { "keep" }));
    EXPECT_EQ(m_palette->width(), 1054);
    // Opened again, the dialog must fill its list from the store and not show the entry left over
    // from the cancelled visit.
    withSettings([&] { EXPECT_EQ(items("ListBox1"), QStringList { QStringLiteral("keep") }); });
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsCancel,
    testing::Values(CancelCase { "cancel_button",
                        [](TForm2& d) {
                            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
                        } },
        CancelCase { "escape", [](TForm2& d) { QTest::keyClick(&d, Qt::Key_Escape); } },
        CancelCase { "close_box", [](TForm2& d) { d.close(); } }),
    RowName());

// An access key clicks its button at once, as the classic control does,
// not after Qt's tenth of a second of showing the button pressed.
TEST_F(Settings, AnAccessKeyClicksItsButtonAtOnce)
{
    start();
    withSettings([&] {
        QTest::keyClick(m_settings.get(), Qt::Key_N, Qt::AltModifier);
        // Checked with no wait after the key, so a click that came after a delay would find the
        // dialog still visible.
        EXPECT_FALSE(m_settings->isVisible());
    });
    EXPECT_FALSE(m_settings->Accepted);
}

// Enter goes to the default button, Button1. The 99 was typed but never put in the list with
// Button6, so OK stores the list as it was.
TEST_F(Settings, EnterInAFieldPressesOkAndLeavesTheTypedValueOut)
{
    start(PresetFileBytes(0, { { "1" } }));
    withSettings([&] {
        showPage(1);
        typeInto("Edit1", QStringLiteral("99"));
        QTest::keyClick(dialog<QLineEdit>("Edit1"), Qt::Key_Return);
    });
    EXPECT_TRUE(m_settings->Accepted);
    EXPECT_EQ(OffsetList, (std::vector<std::string> { "1" }));
}

TEST_F(Settings, ThePaletteLeavesTheTopLayerWhileTheDialogIsOpen)
{
    start();
    // The palette needs a native window first: windowHandle() returns null for a widget that has
    // none.
    m_palette->show();
    withSettings([&] { EXPECT_FALSE(m_palette->windowHandle()->flags() & Qt::WindowStaysOnTopHint); });
    EXPECT_TRUE(m_palette->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

// One exchange text and what the item panels must make of it: the two field texts and the index of
// the unit checked beside each.
struct ShownCase {
    const char* name;
    std::string text;
    QString x;
    int xUnit;
    QString y;
    int yUnit;
};

class SettingsShow : public Settings, public testing::WithParamInterface<ShownCase> { };

TEST_P(SettingsShow, TheHandedOverTextsFillTheItemPanels)
{
    const ShownCase& shown = GetParam();
    // The second value is a fixed "0" that none of the checks below look at; the other four carry
    // the case's text.
    start(std::nullopt, ExchangeFileBytes({ shown.text, "0", shown.text, shown.text, shown.text }));
    withSettings([&] {
        for (const auto& [x, xUnit, y, yUnit] :
            { std::array<std::string, 4> { "Edit1", "RadioGroup2", "Edit2", "RadioGroup3" },
                std::array<std::string, 4> { "Edit3", "RadioGroup4", "Edit4", "RadioGroup5" },
                std::array<std::string, 4> { "Edit6", "RadioGroup6", "Edit7", "RadioGroup7" } }) {
            SCOPED_TRACE(x);
            EXPECT_EQ(fieldText(x), shown.x);
            EXPECT_EQ(unitOf(xUnit), shown.xUnit);
            EXPECT_EQ(fieldText(y), shown.y);
            EXPECT_EQ(unitOf(yUnit), shown.yUnit);
        }
        // Edit5 is a single field without a unit group, so it takes its text whole, with any comma
        // and suffix left in.
        EXPECT_EQ(fieldText("Edit5"), ToQString(shown.text));
    });
}

// A text without a comma fills both fields, unit included. With a comma each part has its own
// unit: "10,20" plus the suffix gives 10 with unit 0 and 20 with unit 1. A third part is dropped.
// The half-width and the full-width m both give unit 2, and the last case's longer suffix gives 3.
INSTANTIATE_TEST_SUITE_P(Texts, SettingsShow,
    testing::Values(ShownCase { "unset", kUnset, QStringLiteral("(無指定)"), 0, QStringLiteral("(無指定)"), 0 },
        ShownCase { "single_value", "15" + kZusunMm, QStringLiteral("15"), 1, QStringLiteral("15"), 1 },
        ShownCase { "empty", "", QString(), 0, QString(), 0 },
        ShownCase { "pair", "10,20" + kZusunMm, QStringLiteral("10"), 0, QStringLiteral("20"), 1 },
        ShownCase { "three_items", "1,2\x82\x8D,3", QStringLiteral("1"), 0, QStringLiteral("2"), 2 },
        ShownCase { "metres", "1.5m,2\x90\x7D\x90\xA1\x82\x8D", QStringLiteral("1.5"), 2, QStringLiteral("2"), 3 }),
    RowName());

// The stored type, the radio item shown for it, with -1 for none checked, and the type stored
// after OK.
struct OrientationCase {
    const char* name;
    int stored;
    int shown;
    int afterOk;
};

class SettingsOrientation : public Settings, public testing::WithParamInterface<OrientationCase> { };

TEST_P(SettingsOrientation, ShowsTheStoredTypeAndStoresTheSelection)
{
    start(PresetFileBytes(GetParam().stored, {}));
    withSettings([&] {
        const bool horizontal = dialog<QRadioButton>("RadioGroup1Item0")->isChecked();
        const bool vertical = dialog<QRadioButton>("RadioGroup1Item1")->isChecked();
        EXPECT_EQ(horizontal ? 0 : vertical ? 1 : -1, GetParam().shown);
        click("Button1");
    });
    EXPECT_EQ(ScreenType, GetParam().afterOk);
}

// A stored 2 is shown as vertical, and OK then replaces it with 1. A stored -1 checks neither
// item, and OK leaves it at -1.
INSTANTIATE_TEST_SUITE_P(Types, SettingsOrientation,
    testing::Values(OrientationCase { "horizontal", 0, 0, 0 }, OrientationCase { "vertical", 1, 1, 1 },
        OrientationCase { "two", 2, 1, 1 }, OrientationCase { "negative", -1, -1, -1 }),
    RowName());

// With no item checked, the group's Tab stop is its first item; the arrow
// keys then step in item order, wrapping, and check the item they reach.
TEST_F(Settings, ARadioGroupWithNoItemCheckedIsEnteredAtItsFirst)
{
    start(PresetFileBytes(-1, {}));
    withSettings([&] {
        showPage(0);
        // Focus starts on the tab bar so that the next Tab enters the page at its first stop.
        dialog<QTabWidget>("PageControl1")->tabBar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), dialog<QRadioButton>("RadioGroup1Item0"));
        // The group is a single Tab stop: the second Tab goes on to the memo and does not visit
        // Item1.
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), dialog<QPlainTextEdit>("Memo1"));
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), dialog<QRadioButton>("RadioGroup1Item0"));
        // Reaching the item with Tab or Shift+Tab only focuses it; checking it takes an arrow key.
        EXPECT_FALSE(dialog<QRadioButton>("RadioGroup1Item0")->isChecked());
        // Up from item 0 of two wraps round to item 1, which is why OK stores 1 at the end.
        QTest::keyClick(focused(), Qt::Key_Up);
        EXPECT_EQ(focused(), dialog<QRadioButton>("RadioGroup1Item1"));
        EXPECT_TRUE(dialog<QRadioButton>("RadioGroup1Item1")->isChecked());
        click("Button1");
    });
    EXPECT_EQ(ScreenType, 1);
}

// The dialog keeps its page between two visits but not its field texts: the 123 typed and never
// confirmed gives way to 9, the fourth exchange value.
TEST_F(Settings, ReopensOnTheLastTabWithThePalettesCurrentValues)
{
    start(std::nullopt, ExchangeFileBytes({ "7", "0", "8", "9", "10" }));
    withSettings([&] {
        showPage(3);
        typeInto("Edit5", QStringLiteral("123"));
    });
    withSettings([&] {
        EXPECT_EQ(dialog<QTabWidget>("PageControl1")->currentIndex(), 3);
        EXPECT_EQ(fieldText("Edit5"), QStringLiteral("9"));
    });
}

// The lists pass through Qt's Unicode strings on their way into the dialog and back, and bytes
// with no character in the code page must survive that round trip.
TEST_F(Settings, EntriesThatAreNotCodePage932KeepTheirBytesThroughOk)
{
    // 0x81 opens a two-byte character and 0xFF cannot complete one. The literal is split after
    // \xFF because the compiler would otherwise read the following 1 as another hex digit of the
    // escape.
    start(PresetFileBytes(0,
        { { "\x81\xFF"
            "1",
            "ok" } }));
    withSettings([&] { click("Button1"); });
    EXPECT_EQ(OffsetList,
        (std::vector<std::string> { "\x81\xFF"
                                    "1",
            "ok" }));
}

} // namespace
