// The keys a classic form answers, on the built program with real X input:
// in each window and on each kind of control, Enter, Space, Escape and the
// access letters with and without Alt. A session puts the focus on one
// control and presses its keys in turn; after every key the exchange file
// holds the palette's values as its fields show them, and the default
// button's frame is where the focus puts it. What a key must not do is told
// by the keys after it and by the dialog's next showing, which opens on the
// sheet it was closed on with the orientation the store holds.

#include <array>

#include "Clipboard.h"
#include "DesktopFixture.h"
#include "FormLayout.h"
#include "TestTexts.h"

namespace {

using namespace layout;

// What a key is seen to do.
enum class Does {
    Nothing,
    Types, // the focused field then shows `shown`
    Picks, // the base-point list picks the next placement, the file's value `shown`
    OpensSettings,
    ClosesPalette,
    PressesOk, // the dialog closes and the orientation picked in it is stored
    PressesCancel, // the dialog closes and the store keeps its orientation
    ShowsListSheet,
    PressesUp, // the selected item of the list moves up
    MovesCaret, // the memo's caret goes to the start of the line `shown`
};

struct Step {
    const char* key;
    Does does;
    std::string shown = {};
};

enum class PaletteStop { OffsetList, BasePointList, SettingsButton, CloseButton };
enum class DialogStop { Memo, OrientationGroup, PageControl, OkButton, CancelButton, ListBox, UpButton, XField };

template <typename Stop> struct Session {
    const char* name;
    Stop focus;
    std::vector<Step> steps;
};

// The offset list's three entries, so that the list box has an item to move
// up twice; an offset that no entry begins with, so that typing completes nothing.
const std::string kPresets = "40\r\n40\r\n60\r\n200\r\n0\r\n3\r\na\r\nb\r\nc\r\n0\r\n0\r\n0\r\n";
const std::array<std::string, 5> kValues = { "10", "0", "20", "2", "5" };

// The memo's first three lines, in UTF-8 as the clipboard offers them.
const std::string kMemoLine2 = "※入力画面でのX,Y値指定は、２つの値をカンマ(,)で";
const std::string kMemoLine3 = "　区切って入力します。１値しか指定していない場合は";

const std::vector<Session<PaletteStop>> kPaletteSessions = {
    // Fields keep letters, Space and Enter; Alt with a letter presses its button.
    { "offset_list", PaletteStop::OffsetList,
        { { "s", Does::Types, "10s" }, { "x", Does::Types, "10sx" }, { "space", Does::Types, "10sx " },
            { "Return", Does::Nothing }, { "Escape", Does::Nothing }, { "q", Does::Types, "10sx q" },
            { "alt+s", Does::OpensSettings } } },
    // The fixed list keeps letters for picking its items.
    { "base_point_list", PaletteStop::BasePointList,
        { { "s", Does::Nothing }, { "x", Does::Nothing }, { "Return", Does::Nothing }, { "Escape", Does::Nothing },
            { "Down", Does::Picks, "1" }, { "alt+s", Does::OpensSettings } } },
    // A focused button is pressed by Enter, Space and the plain letter of any button.
    { "settings_button", PaletteStop::SettingsButton,
        { { "Return", Does::OpensSettings }, { "space", Does::OpensSettings }, { "s", Does::OpensSettings },
            { "Escape", Does::Nothing }, { "x", Does::ClosesPalette } } },
    { "close_button_letter_and_enter", PaletteStop::CloseButton,
        { { "s", Does::OpensSettings }, { "Return", Does::ClosesPalette } } },
    { "close_button_space", PaletteStop::CloseButton, { { "space", Does::ClosesPalette } } },
};

// A letter that must do nothing is followed by a key whose outcome it would
// change: "n" before OK, "y" before Cancel.
const std::vector<Session<DialogStop>> kDialogSessions = {
    // The read-only memo wants returns: Enter and Ctrl+Enter go to the next line.
    { "memo_enter", DialogStop::Memo,
        { { "Return", Does::MovesCaret, kMemoLine2 }, { "ctrl+Return", Does::MovesCaret, kMemoLine3 },
            { "n", Does::Nothing }, { "alt+y", Does::PressesOk } } },
    { "memo_letter_and_escape", DialogStop::Memo, { { "y", Does::Nothing }, { "Escape", Does::PressesCancel } } },
    // A radio group takes no characters: letters and digits are access keys.
    { "radio_letter_ok", DialogStop::OrientationGroup, { { "y", Does::PressesOk } } },
    { "radio_letter_cancel", DialogStop::OrientationGroup, { { "n", Does::PressesCancel } } },
    { "radio_digit_sheet", DialogStop::OrientationGroup,
        { { "1", Does::ShowsListSheet }, { "Escape", Does::PressesCancel } } },
    { "radio_enter", DialogStop::OrientationGroup, { { "Return", Does::PressesOk } } },
    // The page control keeps characters; the next showing tells that "2" showed no sheet.
    { "page_control_digit_and_enter", DialogStop::PageControl,
        { { "2", Does::Nothing }, { "Return", Does::PressesOk } } },
    { "page_control_alt_digit", DialogStop::PageControl,
        { { "alt+2", Does::ShowsListSheet }, { "Escape", Does::PressesCancel } } },
    { "list_box", DialogStop::ListBox, { { "n", Does::Nothing }, { "Return", Does::PressesOk } } },
    // A focused button is pressed by Enter and Space; letters press the others.
    { "up_button_enter_space_letter", DialogStop::UpButton,
        { { "Return", Does::PressesUp }, { "space", Does::PressesUp }, { "n", Does::PressesCancel } } },
    { "up_button_letter_ok", DialogStop::UpButton, { { "y", Does::PressesOk } } },
    { "cancel_button_enter", DialogStop::CancelButton, { { "Return", Does::PressesCancel } } },
    { "cancel_button_space", DialogStop::CancelButton, { { "space", Does::PressesCancel } } },
    { "cancel_button_letter", DialogStop::CancelButton, { { "y", Does::PressesOk } } },
    { "ok_button_letter", DialogStop::OkButton, { { "n", Does::PressesCancel } } },
    // Edit fields keep letters and Space; Enter presses the default button.
    { "x_field", DialogStop::XField,
        { { "y", Does::Types, "10y" }, { "space", Does::Types, "10y " }, { "n", Does::Types, "10y n" },
            { "Return", Does::PressesOk } } },
    { "x_field_alt_letter", DialogStop::XField, { { "alt+n", Does::PressesCancel } } },
    { "x_field_escape", DialogStop::XField, { { "Escape", Does::PressesCancel } } },
};

constexpr std::uint32_t kLight = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x767676;
constexpr std::uint32_t kPanelGrey = 0xE8E8E8;

// The classic default frame is a shadow line around the whole button, with
// the bevel inside it; any other button has its bevel on its whole rectangle.
bool framed(const WindowImage& image, Rect button)
{
    const int right = button.x + button.width - 1;
    const int bottom = button.y + button.height - 1;
    return image.pixel(button.x, button.y) == kShadow && image.pixel(button.x + 1, button.y + 1) == kLight
        && image.pixel(right, bottom) == kShadow;
}

bool unframed(const WindowImage& image, Rect button)
{
    return image.pixel(button.x, button.y) == kLight
        && image.pixel(button.x + button.width - 1, button.y + button.height - 1) == kShadow;
}

// A point of the list sheets' item panel, beside the general sheet's controls.
constexpr int kPanelProbeX = kItemPanel.x + 2;
constexpr int kPanelProbeY = kItemPanel.y + 2;

// The list box's third row, "c".
constexpr int kThirdRowY = kListBox.y + 2 + 2 * 13 + 6;

class KeyCases : public DesktopFixture {
protected:
    void restart()
    {
        m_values = kValues;
        std::string exchange = texts::kHeader + "\r\n";
        for (const std::string& value : m_values)
            exchange += value + "\r\n";
        WriteBytes(m_folder.file("k731.dat"), exchange);
        startPalette(kPresets);
        m_screenType = 0;
        m_onListSheet = false;
    }

    // The exchange file holds the palette's values.
    void expectValues() const
    {
        for (int i = 0; i < 5; ++i) {
            const std::string& value = m_values[static_cast<std::size_t>(i)];
            EXPECT_TRUE(WaitFor([&] { return exchangeLine(i + 1) == value; }, 3s))
                << "value " << i << ": the file holds " << testing::PrintToString(exchangeLine(i + 1)) << ", not "
                << testing::PrintToString(value);
        }
    }

    // Waits until exactly this button of the window carries the default frame
    // (none if framedOne is null).
    void expectFrame(const std::string& window, const std::vector<Rect>& buttons, const Rect* framedOne) const
    {
        const bool shown = WaitFor(
            [&] {
                const WindowImage image = capture(window);
                for (const Rect& button : buttons) {
                    const bool isFramed = framedOne && button.x == framedOne->x && button.y == framedOne->y;
                    if (isFramed ? !framed(image, button) : !unframed(image, button))
                        return false;
                }
                return true;
            },
            3s);
        EXPECT_TRUE(shown) << "the default frame is not on " << (framedOne ? "the button expected" : "no button");
    }

    std::string otherWindow() const { return VisibleWindow(*m_display, m_program.pid(), texts::kTitle, m_palette); }

    void settingsOpenThenCancelled()
    {
        m_dialog = drawnWindow(m_palette);
        ASSERT_FALSE(m_dialog.empty()) << "the settings dialog did not open";
        keys("Escape");
        ASSERT_TRUE(WaitFor([&] { return capture(m_dialog).empty(); })) << "the dialog did not close";
        activate(m_palette);
    }

    void focusPalette(PaletteStop stop)
    {
        switch (stop) {
        case PaletteStop::OffsetList:
        case PaletteStop::BasePointList:
            click(m_palette, kComboBox1.x + 60, Centre(kComboBox1.y, kComboBox1.height));
            keys(stop == PaletteStop::OffsetList ? "End" : "Tab");
            break;
        case PaletteStop::SettingsButton:
        case PaletteStop::CloseButton:
            click(m_palette, kComboBox5.x + 60, Centre(kComboBox5.y, kComboBox5.height));
            keys(stop == PaletteStop::SettingsButton ? "Tab" : "Tab Tab");
            break;
        }
        const Rect* framedOne = stop == PaletteStop::SettingsButton ? &kSettingsButton
            : stop == PaletteStop::CloseButton                      ? &kCloseButton
                                                                    : nullptr;
        expectFrame(m_palette, { kSettingsButton, kCloseButton }, framedOne);
    }

    void runPalette(const Session<PaletteStop>& session)
    {
        focusPalette(session.focus);
        for (const Step& step : session.steps) {
            SCOPED_TRACE(std::string("key ") + step.key);
            keys(step.key);
            switch (step.does) {
            case Does::Types:
                m_values[0] = step.shown;
                break;
            case Does::Picks:
                m_values[1] = step.shown;
                break;
            case Does::OpensSettings:
                settingsOpenThenCancelled();
                break;
            case Does::ClosesPalette:
                EXPECT_EQ(m_program.wait(), 0) << "the palette did not close";
                break;
            default:
                break;
            }
            expectValues();
            if (step.does == Does::Types || step.does == Does::Picks) {
                EXPECT_EQ(otherWindow(), "") << "a key before this one opened a window";
            }
        }
        if (session.focus == PaletteStop::OffsetList) {
            EXPECT_EQ(CopiedText(m_display->name(), [&] { keys("ctrl+a ctrl+c"); }), m_values[0])
                << "the field does not show what the file holds";
        }
    }

    // Which sheet the dialog shows, once it shows one.
    bool listSheetShown() const
    {
        std::uint32_t shown = 0;
        EXPECT_TRUE(WaitFor([&] {
            shown = capture(m_dialog).pixel(kPanelProbeX, kPanelProbeY);
            return shown == kPanelGrey || shown == kLight;
        })) << "no sheet is shown";
        return shown == kPanelGrey;
    }

    bool orientationChecked(int item) const
    {
        const Rect radio = OrientationItem(item);
        return Luma(capture(m_dialog).pixel(radio.x + 5, radio.y + radio.height / 2 - 1)) < 100;
    }

    // Opens the dialog, checks what the last session left in the store, and
    // picks the other orientation, which only OK stores.
    void showDialog()
    {
        openSettings();
        EXPECT_EQ(listSheetShown(), m_onListSheet) << "the dialog did not open on the sheet it was closed on";
        keys("alt+0");
        EXPECT_TRUE(WaitFor([&] { return !listSheetShown(); }));
        EXPECT_TRUE(WaitFor([&] { return orientationChecked(m_screenType); }, 3s))
            << "the store's orientation is not " << m_screenType;
        const Rect other = OrientationItem(1 - m_screenType);
        click(m_dialog, other.x + 30, Centre(other.y, other.height));
        EXPECT_TRUE(WaitFor([&] { return orientationChecked(1 - m_screenType); }, 3s));
    }

    void focusDialog(DialogStop stop)
    {
        const auto inMemo = [&](const char* tabs) {
            click(m_dialog, kMemo.x + 8, kMemo.y + 8);
            keys(tabs);
        };
        switch (stop) {
        case DialogStop::OrientationGroup:
            break;
        case DialogStop::Memo:
            inMemo("ctrl+Home");
            break;
        case DialogStop::OkButton:
            inMemo("Tab");
            break;
        case DialogStop::CancelButton:
            inMemo("Tab Tab");
            break;
        case DialogStop::PageControl:
            inMemo("Tab Tab Tab");
            break;
        case DialogStop::ListBox:
        case DialogStop::UpButton:
        case DialogStop::XField:
            keys("alt+1");
            EXPECT_TRUE(WaitFor([&] { return listSheetShown(); }));
            m_onListSheet = true;
            if (stop == DialogStop::XField) {
                click(m_dialog, kXField.x + 60, Centre(kXField.y, kXField.height));
                keys("End");
            } else {
                click(m_dialog, kListBox.x + 30, kThirdRowY);
                if (stop == DialogStop::UpButton)
                    keys("Tab");
            }
            break;
        }
        const Rect* framedOne = stop == DialogStop::CancelButton ? &kCancelButton
            : stop == DialogStop::UpButton                       ? &kUpButton
                                                                 : &kOkButton;
        std::vector<Rect> buttons = { kOkButton, kCancelButton };
        if (m_onListSheet)
            buttons.push_back(kUpButton);
        expectFrame(m_dialog, buttons, framedOne);
    }

    void closed(bool ok)
    {
        ASSERT_TRUE(WaitFor([&] { return capture(m_dialog).empty(); })) << "the dialog did not close";
        if (!ok)
            return;
        m_screenType = 1 - m_screenType;
        const int width = m_screenType == 0 ? 1054 : 185;
        EXPECT_TRUE(WaitFor([&] { return capture(m_palette).width() == width; }))
            << "the palette was not arranged again";
    }

    void runDialog(const Session<DialogStop>& session)
    {
        showDialog();
        m_onListSheet = false;
        focusDialog(session.focus);
        for (const Step& step : session.steps) {
            SCOPED_TRACE(std::string("key ") + step.key);
            const WindowImage before = capture(m_dialog);
            switch (step.does) {
            case Does::Types:
                keys(step.key);
                EXPECT_EQ(CopiedText(m_display->name(), [&] { keys("ctrl+a ctrl+c"); }), step.shown);
                keys("End");
                break;
            case Does::MovesCaret:
                keys(step.key);
                EXPECT_EQ(CopiedText(m_display->name(), [&] { keys("shift+End ctrl+c"); }), step.shown);
                break;
            case Does::PressesUp:
                keys(step.key);
                EXPECT_TRUE(WaitFor([&] { return capture(m_dialog).differsInside(before, kListBox); }, 3s))
                    << "the selected item did not move";
                break;
            case Does::ShowsListSheet:
                keys(step.key);
                EXPECT_TRUE(WaitFor([&] { return listSheetShown(); }, 3s)) << "no list sheet came up";
                m_onListSheet = true;
                break;
            case Does::PressesOk:
            case Does::PressesCancel:
                keys(step.key);
                closed(step.does == Does::PressesOk);
                break;
            default:
                keys(step.key);
                break;
            }
            expectValues();
        }
    }

    std::array<std::string, 5> m_values;
    int m_screenType = 0;
    bool m_onListSheet = false;
};

TEST_P(KeyCases, InThePalette)
{
    for (const Session<PaletteStop>& session : kPaletteSessions) {
        SCOPED_TRACE(session.name);
        if (!m_program.running())
            restart();
        runPalette(session);
    }
}

TEST_P(KeyCases, InTheSettingsDialog)
{
    restart();
    for (const Session<DialogStop>& session : kDialogSessions) {
        SCOPED_TRACE(session.name);
        runDialog(session);
    }
    SCOPED_TRACE("after the last session");
    showDialog();
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, KeyCases, testing::Values(WindowManager::None, WindowManager::Openbox, WindowManager::IceWM), DesktopName);

} // namespace
