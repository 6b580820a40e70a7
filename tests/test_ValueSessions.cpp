// Scripted sessions in the palette's offset list on the built program, with
// real X input: after every key of a session the exchange file holds the
// bytes of the text that the field shows, read from outside through the
// clipboard. Each key's state is reached afresh, by the session's keys
// from a field emptied the same way each time, so that reading the field
// never disturbs the keys that follow it.

#include <functional>
#include <thread>

#include "Clipboard.h"
#include "DesktopFixture.h"
#include "FormLayout.h"
#include "InputMethod.h"
#include "TestTexts.h"
#include "ValueSessionCases.h"

namespace {

using namespace layout;
using namespace sessions;

class SessionsOnDesktop : public DesktopFixture {
protected:
    // The field as each session begins, with the focus in it: the list's
    // first item picked, then the text "q" put in and wholly selected.
    void resetField() const { keys(kResetField); }
    // The session's first keys, in one go.
    void run(const std::vector<Step>& steps, std::size_t count) const
    {
        std::string command = "xdotool";
        for (std::size_t i = 0; i < count; ++i) {
            // The open list hangs below the field in rows of 13 pixels.
            command += steps[i].keys == kClickFourthItem
                ? " mousemove --window " + m_palette + " " + std::to_string(kComboBox1.x + 40) + " "
                    + std::to_string(kComboBox1.y + kComboBox1.height + 1 + 3 * 13 + 6) + " click 1"
                : " key --clearmodifiers --delay 4 " + steps[i].keys;
        }
        m_display->shell(command);
    }
    // What the field shows, copied from it once the focus is back in it.
    std::string fieldText(const std::string& back) const
    {
        return CopiedText(m_display->name(), [&] { keys(back + " ctrl+a ctrl+c"); });
    }
    void focusField() const { click(m_palette, kComboBox1.x + 60, kComboBox1.y + kComboBox1.height / 2); }
    void type(const std::string& text) const { m_display->shell("xdotool type --delay 4 " + Quote(text)); }
    void offerOnClipboard(const std::string& text) const
    {
        const std::string display = " -display " + m_display->name();
        Shell("printf %s " + Quote(text) + " | xclip" + display + " -selection clipboard >/dev/null");
        EXPECT_TRUE(WaitFor([&] { return Shell("xclip -o" + display + " -selection clipboard") == text; }))
            << "xclip did not take the clipboard";
    }
    // The exchange file's offset once it has been written with it.
    void expectWritten(const std::string& offset) const
    {
        EXPECT_TRUE(WaitFor([&] { return exchangeLine(1) == offset; }, 3s))
            << testing::PrintToString(exchangeLine(1)) << " written, not " << testing::PrintToString(offset);
    }
};

// The open list goes on from the item picked last, the first one here.
std::vector<Session> sessionsOnDesktop()
{
    std::vector<Session> all = kSharedSessions;
    all.insert(all.end(),
        {
            { "open_list_arrows",
                { { "alt+Down", "q" }, { "Down", "Abc" }, { "Down", kInvalidItemShown }, { "Down", "mm5" },
                    { "Up", kInvalidItemShown }, { "Return", kInvalidItemShown } } },
            { "escape", { { "alt+Down", "q" }, { "Down", "Abc" }, { "Escape", "Abc" } } },
        });
    return all;
}

TEST_P(SessionsOnDesktop, TheFileHoldsTheFieldsBytesAfterEveryKey)
{
    startPalette(kPresets);
    click(m_palette, kComboBox1.x + 60, kComboBox1.y + kComboBox1.height / 2);
    for (const Session& session : sessionsOnDesktop()) {
        for (std::size_t keysPressed = 1; keysPressed <= session.steps.size(); ++keysPressed) {
            const Step& last = session.steps[keysPressed - 1];
            SCOPED_TRACE(
                std::string(session.name) + ", after key " + std::to_string(keysPressed) + " (" + last.keys + ")");
            resetField();
            run(session.steps, keysPressed);
            const std::string shown = fieldText(last.back);
            EXPECT_EQ(shown, last.shown);
            EXPECT_TRUE(WaitFor([&] { return exchangeLine(1) == BytesOfShown(shown); }, 3s))
                << testing::PrintToString(exchangeLine(1)) << " written for " << testing::PrintToString(shown);
        }
    }
}

// What the field shows is what the drawing command reads: a character that
// code page 932 lacks, typed or pasted, becomes the "?" that the file holds.
TEST_P(SessionsOnDesktop, ACharacterOutsideCodePage932ShowsAsTheQuestionMarkTheFileHolds)
{
    // A key for the euro sign, as a European keyboard has one, before the program reads the keyboard.
    m_display->shell("xmodmap -e 'keycode 247 = EuroSign'");
    startPalette(kPresets);
    focusField();
    keys("ctrl+a");
    type("1\u20AC");
    EXPECT_EQ(fieldText(""), "1?");
    expectWritten("1?");
    offerOnClipboard("2\u20AC3\nxy");
    keys("ctrl+a ctrl+v");
    EXPECT_EQ(fieldText(""), "2?3");
    expectWritten("2?3");
}

// An input method's composition (fcitx5 with Anthy) writes nothing: the file
// keeps the value from before it until it is committed, or cancelled.
TEST_P(SessionsOnDesktop, ACompositionIsWrittenOnlyOnceCommittedOrCancelled)
{
    const InputMethod inputMethod(*m_display);
    if (!inputMethod.failure().empty())
        GTEST_SKIP() << inputMethod.failure();
    startPalette(kPresets, inputMethod.environment());
    ASSERT_TRUE(inputMethod.serves("k731z")) << "the program's windows do not reach the input method";
    focusField();
    keys("ctrl+a q ctrl+a");
    expectWritten("q");
    keys("ctrl+space");
    type("ka");
    // A write would follow the key at once; none comes while the text is composed.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(exchangeLine(1), "q") << "written while composing";
    keys("Return");
    expectWritten("\x82\xA9");
    EXPECT_EQ(fieldText(""), "\xE3\x81\x8B") << "the committed text, \u304B";
    keys("ctrl+a");
    type("sa");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(exchangeLine(1), "\x82\xA9") << "written while composing";
    // Cancelled, the composition leaves the field without the text it replaced.
    keys("Escape");
    expectWritten("");
    type("ka");
    keys("Return");
    EXPECT_EQ(fieldText(""), "\xE3\x81\x8B") << "the field was not empty";
    expectWritten("\x82\xA9");
}

// OK in the settings dialog refills the lists; the field that has the focus
// keeps its caret, and then its selection, so that typing goes on in place.
TEST_P(SessionsOnDesktop, OkInTheDialogKeepsTheFieldsCaretAndSelection)
{
    startPalette(kPresets);
    click(m_palette, kComboBox1.x + 60, kComboBox1.y + kComboBox1.height / 2);
    const auto okThenType = [&](const std::string& before, const std::string& typed) {
        keys(before);
        openSettings();
        keys("Return");
        ASSERT_TRUE(WaitFor([&] { return capture(m_dialog).empty(); })) << "the dialog did not close";
        activate(m_palette);
        keys(typed);
    };
    okThenType("ctrl+a 1 2 Left", "x");
    EXPECT_TRUE(WaitFor([&] { return exchangeLine(1) == "1x2"; })) << exchangeLine(1);
    okThenType("shift+End", "y");
    EXPECT_TRUE(WaitFor([&] { return exchangeLine(1) == "1xy"; })) << exchangeLine(1);
}

INSTANTIATE_TEST_SUITE_P(Desktop, SessionsOnDesktop,
    testing::Values(WindowManager::None, WindowManager::Openbox, WindowManager::IceWM), DesktopName);

} // namespace
