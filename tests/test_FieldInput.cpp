// What reaches an edit field of the settings dialog, on the built program
// with real X input: a character that code page 932 lacks, typed or pasted,
// shows as the "?" that the preset file then holds; a pasted text stops at
// its first line break, as in a classic single-line field; and the division
// field takes nothing from an input method (fcitx5 with Anthy on the test
// display), whatever keys turn it on and also when it is switched on from
// outside the program.

#include "Clipboard.h"
#include "DesktopFixture.h"
#include "FormLayout.h"
#include "InputMethod.h"

namespace {

using namespace layout;

// No preset lists.
const std::string kPresets = "40\r\n40\r\n60\r\n200\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";

class FieldInput : public DesktopFixture {
protected:
    // Shows another sheet of the dialog, and waits until its item panel is drawn.
    void showSheet(const std::string& key) const
    {
        const WindowImage before = capture(m_dialog);
        keys(key);
        EXPECT_TRUE(WaitFor([&] { return capture(m_dialog).differsInside(before, kItemPanel); })) << key;
    }
    void focusField(Rect field) const
    {
        click(m_dialog, field.x + 60, Centre(field.y, field.height));
        keys("ctrl+a");
    }
    void type(const std::string& text) const { m_display->shell("xdotool type --delay 4 " + Quote(text)); }
    // What the focused field shows, copied from it; the caret then at its end.
    std::string fieldText() const
    {
        const std::string shown = CopiedText(m_display->name(), [&] { keys("ctrl+a ctrl+c"); });
        keys("End");
        return shown;
    }
    void offerOnClipboard(const std::string& text) const
    {
        const std::string display = " -display " + m_display->name();
        Shell("printf %s " + Quote(text) + " | xclip" + display + " -selection clipboard >/dev/null");
        EXPECT_TRUE(WaitFor([&] { return Shell("xclip -o" + display + " -selection clipboard") == text; }))
            << "xclip did not take the clipboard";
    }
    // Presses OK, closes the palette, and gives the preset file's lists.
    std::string savedLists()
    {
        keys("alt+y");
        EXPECT_TRUE(WaitFor([&] { return capture(m_dialog).empty(); })) << "the dialog did not close";
        closePalette();
        const std::string saved = presetFile();
        std::size_t start = 0;
        for (int line = 0; line < 5 && start != std::string::npos; ++line)
            start = saved.find("\r\n", start) + 2;
        return saved.substr(start);
    }
};

TEST_P(FieldInput, ACharacterOutsideCodePage932ShowsAsTheQuestionMarkTheFileHolds)
{
    // A key for the euro sign, as a European keyboard has one, before the program reads the keyboard.
    m_display->shell("xmodmap -e 'keycode 247 = EuroSign'");
    startPalette(kPresets);
    openSettings();
    showSheet("alt+1");
    focusField(kXField);
    type("1€");
    EXPECT_EQ(fieldText(), "1?");
    offerOnClipboard("2€\nxy");
    focusField(kYField);
    keys("ctrl+v");
    EXPECT_EQ(fieldText(), "2?");
    click(m_dialog, kAddButton.x + 40, Centre(kAddButton.y, kAddButton.height));
    EXPECT_EQ(savedLists(), "1\r\n1?,2?\r\n0\r\n0\r\n0\r\n");
}

TEST_P(FieldInput, TheDivisionFieldTakesNothingFromTheInputMethod)
{
    const InputMethod inputMethod(*m_display);
    if (!inputMethod.failure().empty())
        GTEST_SKIP() << inputMethod.failure();
    startPalette(kPresets, inputMethod.environment());
    ASSERT_TRUE(inputMethod.serves("k731z")) << "the program's windows do not reach the input method";
    openSettings();
    showSheet("alt+3");
    focusField(kDivisionField);
    keys("ctrl+space");
    type("ka");
    EXPECT_EQ(fieldText(), "ka") << "Ctrl+Space turned the input method on";
    inputMethod.switchOn();
    type("1sa");
    EXPECT_EQ(fieldText(), "ka1sa") << "the input method switched on from outside reached the field";
    // Turned on in the X field of the same window, and left composing there.
    showSheet("alt+1");
    focusField(kXField);
    keys("ctrl+space");
    type("sa");
    // Digits typed in the division field then stay the plain ones that 追加登録 takes.
    showSheet("alt+3");
    focusField(kDivisionField);
    type("12");
    EXPECT_EQ(fieldText(), "12") << "the input method on in the window reached the field";
    click(m_dialog, kAddButton.x + 40, Centre(kAddButton.y, kAddButton.height));
    EXPECT_EQ(savedLists(), "0\r\n0\r\n1\r\n12\r\n0\r\n");
}

INSTANTIATE_TEST_SUITE_P(Desktop, FieldInput,
    testing::Values(WindowManager::None, WindowManager::Openbox, WindowManager::IceWM), DesktopName);

} // namespace
