// The Win32 kit's controls as a user meets them: k731_kit_window.exe under
// Wine, driven with real X input, its controls read from outside and its
// notifications from the log it writes beside itself.

#include <algorithm>

#include "Require.h"
#include "RowName.h"
#include "TestTexts.h"
#include "WineDesktop.h"

namespace {

// The control ids of tests/wine/kit_window.cpp.
enum Id {
    kComboBox1 = 203,
    kComboBox2 = 303,
    kEdit1 = 402,
    kRadioItem0 = 404,
    kButton6 = 408,
    kPageControl1 = 104,
    kTabSheet1 = 105,
    kTabSheet2 = 106,
    kMemo1 = 501,
    kListBox1 = 601,
    kButton1 = 107,
    kButton2 = 108,
    kPanel3 = 103,
};

const std::string kNotCp932 = "xy\x81\x7F";

std::string comboBox1(const std::string& bytes)
{
    return "ComboBox1 " + Hex(bytes);
}

class KitWindow : public WineFixture {
protected:
    void SetUp() override
    {
        WineFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_window = start("k731_kit_window.exe", "k731 kit");
        ASSERT_TRUE(focusOnDisplay("k731 kit")) << "the kit's window is not on the display";
    }

    Hwnd control(int id) { return Require(probe().child(m_window, id), "control " + std::to_string(id)); }
    std::vector<std::string> log() const
    {
        std::vector<std::string> lines;
        const std::string text = ReadBytes(m_folder.file("kit.log"));
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }
    // The lines written from the given count on, once there are at least
    // that many more, and once the window has answered the probe twice:
    // a report it still had to make, posted to itself, would be made by then.
    std::vector<std::string> linesAfter(std::size_t from, std::size_t expected)
    {
        WaitFor([&] { return log().size() >= from + expected; }, 5s);
        for (int i = 0; i < 2; ++i)
            probe().text(m_window);
        const std::vector<std::string> lines = log();
        return { lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end() };
    }
    // The focused window, and whether it is the control or the field in it.
    bool focusIn(int id)
    {
        const Hwnd focused = probe().focus(m_window);
        const Hwnd wanted = control(id);
        return focused == wanted || probe().info(focused).parent == wanted;
    }
    std::string focusedId()
    {
        const Hwnd focused = probe().focus(m_window);
        const WindowInfo info = probe().info(focused);
        return "focus: " + focused + " " + info.windowClass + " " + std::to_string(info.id) + " in "
            + std::to_string(probe().info(info.parent).id);
    }
    void clickControl(int id, int x, int y) { click(control(id), x, y); }

    Hwnd m_window;
};

struct Session {
    const char* name;
    std::string keys;
    std::vector<std::string> written; // the log lines the keys make
    std::string shown; // code page 932
    int clickedRow = -1; // a row of the open list clicked after the keys
};

const std::vector<Session> kSessions = {
    { "typing", "1 2", { comboBox1("1"), comboBox1("12") }, "12" },
    { "backspace_and_delete", "1 2 3 Home Delete End BackSpace",
        { comboBox1("1"), comboBox1("12"), comboBox1("123"), comboBox1("23"), comboBox1("2") }, "2" },
    { "cut_and_paste", "1 2 shift+Left ctrl+x Home ctrl+v",
        { comboBox1("1"), comboBox1("12"), comboBox1("1"), comboBox1("21") }, "21" },
    // The typed letters are kept, the rest of the item completed and selected...
    { "completion", "a", { comboBox1("abc") }, "abc" },
    // ...Enter puts in the item, and goes no further...
    { "completion_and_enter", "a Return", { comboBox1("abc"), comboBox1("Abc") }, "Abc" },
    // ...Tab leaves it as it shows.
    { "completion_and_tab", "a Tab", { comboBox1("abc") }, "abc" },
    // The completed item's own bytes, not those of the text it shows (81 45).
    { "completion_from_bytes_not_cp932", "x BackSpace", { comboBox1(kNotCp932), comboBox1("x") }, "x" },
    { "enter_without_completion", "1 Return", { comboBox1("1"), "IDOK" }, "1" },
    { "closed_list_arrows", "Down Down Up",
        { comboBox1(texts::kUnspecified), comboBox1("Abc"), comboBox1(texts::kUnspecified) }, texts::kUnspecified },
    { "open_list_arrows", "alt+Down Down Down Down Up Return",
        { comboBox1(texts::kUnspecified), comboBox1("Abc"), comboBox1(kNotCp932), comboBox1("Abc") }, "Abc" },
    { "escape_in_open_list", "alt+Down Down Down Escape", { comboBox1(texts::kUnspecified), comboBox1("Abc") }, "Abc" },
};

// Each session starts from the field's text "q", typed and wholly selected.
TEST_P(KitWindow, TheEditableListReportsEachChangeOnceWithTheBytesItShows)
{
    for (const Session& session : kSessions) {
        SCOPED_TRACE(session.name);
        clickControl(kComboBox1, 30, 8);
        std::size_t before = log().size();
        keys("End shift+Home q End shift+Home");
        ASSERT_EQ(linesAfter(before, 1), std::vector<std::string> { comboBox1("q") });
        before = log().size();
        keys(session.keys);
        if (session.clickedRow >= 0) {
            // The open list hangs below the field in rows of 13 pixels.
            const WindowInfo field = probe().info(control(kComboBox1));
            click(control(kComboBox1), 40, field.bottom - field.top + 2 + 13 * session.clickedRow + 6);
        }
        EXPECT_EQ(linesAfter(before, session.written.size()), session.written);
        EXPECT_EQ(probe().text(control(kComboBox1)), session.shown);
    }
}

TEST_P(KitWindow, ACompletionSelectsTheRestOfTheItem)
{
    clickControl(kComboBox1, 30, 8);
    keys("End shift+Home a");
    ASSERT_TRUE(WaitFor([&] { return probe().text(control(kComboBox1)) == "abc"; }));
    EXPECT_EQ(probe().selection(control(kComboBox1)), std::make_pair(1, 3));
    keys("b");
    ASSERT_TRUE(WaitFor([&] { return probe().selection(control(kComboBox1)) == std::make_pair(2, 3); }));
    EXPECT_EQ(probe().text(control(kComboBox1)), "abc");
}

// The Tab stops in table order, a radio group one of them at its checked
// item, the page control before its page, and the hidden page's controls
// left out.
TEST_P(KitWindow, TabGoesThroughTheStopsInTableOrderBothWays)
{
    const std::vector<int> cycle
        = { kComboBox2, kEdit1, kRadioItem0 + 1, kButton6, kPageControl1, kMemo1, kButton1, kButton2, kComboBox1 };
    clickControl(kComboBox1, 30, 8);
    for (const int id : cycle) {
        keys("Tab");
        EXPECT_TRUE(WaitFor([&] { return focusIn(id); }, 3s)) << "Tab to " << id << ", " << focusedId();
    }
    for (auto id = cycle.rbegin() + 1; id != cycle.rend(); ++id) {
        keys("shift+Tab");
        EXPECT_TRUE(WaitFor([&] { return focusIn(*id); }, 3s)) << "shift+Tab to " << *id;
    }
}

TEST_P(KitWindow, ArrowKeysStepThroughTheRadioGroupInItemOrderAndWrap)
{
    clickControl(kEdit1, 10, 8);
    keys("Tab");
    ASSERT_TRUE(WaitFor([&] { return focusIn(kRadioItem0 + 1); }, 3s));
    for (const auto& [key, item] : std::vector<std::pair<std::string, int>> {
             { "Right", 2 }, { "Down", 3 }, { "Down", 0 }, { "Up", 3 }, { "Left", 2 }, { "Left", 1 } }) {
        keys(key);
        EXPECT_TRUE(WaitFor([&] { return focusIn(kRadioItem0 + item); }, 3s)) << key << " to item " << item;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(probe().check(control(kRadioItem0 + i)), i == item ? 1 : 0) << key << ", item " << i;
    }
    // The group is one Tab stop, at its checked item.
    keys("shift+Tab");
    ASSERT_TRUE(WaitFor([&] { return focusIn(kEdit1); }, 3s));
    keys("Tab");
    EXPECT_TRUE(WaitFor([&] { return focusIn(kRadioItem0 + 1); }, 3s));
}

// Alt with a tab's digit from anywhere in the window; Alt with a button's
// letter presses it; Escape and Enter reach the window as IDCANCEL and IDOK.
TEST_P(KitWindow, AccessKeysSelectTabsAndPressButtons)
{
    clickControl(kEdit1, 10, 8);
    keys("alt+1");
    EXPECT_TRUE(WaitFor([&] { return probe().tab(control(kPageControl1)) == 1; }, 3s));
    EXPECT_TRUE(probe().info(control(kTabSheet2)).visible);
    EXPECT_FALSE(probe().info(control(kTabSheet1)).visible);
    EXPECT_TRUE(focusIn(kPageControl1));
    keys("Tab");
    EXPECT_TRUE(WaitFor([&] { return focusIn(kListBox1); }, 3s)) << "the shown page's control follows the tabs";
    keys("alt+0");
    EXPECT_TRUE(WaitFor([&] { return probe().tab(control(kPageControl1)) == 0; }, 3s));
    EXPECT_TRUE(probe().info(control(kTabSheet1)).visible);
    std::size_t before = log().size();
    keys("alt+s alt+a Escape");
    EXPECT_EQ(linesAfter(before, 3), (std::vector<std::string> { "Button1", "Button6", "IDCANCEL" }));
    clickControl(kEdit1, 10, 8);
    before = log().size();
    keys("Return");
    EXPECT_EQ(linesAfter(before, 1), std::vector<std::string> { "IDOK" });
}

// Each pick is reported once, with the mouse or the keys, in the closed
// list and in the open one.
TEST_P(KitWindow, TheFixedListAndTheListBoxReportEachPick)
{
    clickControl(kComboBox1, 30, 8);
    std::size_t before = log().size();
    keys("Tab Down Down Up alt+Down Down Return");
    EXPECT_EQ(linesAfter(before, 4),
        (std::vector<std::string> { "ComboBox2 1", "ComboBox2 2", "ComboBox2 1", "ComboBox2 2" }));
    EXPECT_EQ(probe().list(control(kComboBox2)).current, 2);
    keys("alt+1");
    ASSERT_TRUE(WaitFor([&] { return probe().info(control(kListBox1)).visible; }, 3s));
    before = log().size();
    // The rows are 13 pixels high: the second row's middle.
    clickControl(kListBox1, 20, 2 + 13 + 6);
    keys("Down");
    EXPECT_EQ(linesAfter(before, 2), (std::vector<std::string> { "ListBox1 1", "ListBox1 2" }));
    const ListState list = probe().list(control(kListBox1));
    EXPECT_EQ(list.current, 2);
    EXPECT_EQ(list.items, (std::vector<std::string> { "10,20", "30", "xy\x81\x45" }));
}

// A plain window takes the focus itself when it is activated again; the
// kit gives it back to the control that had it.
TEST_P(KitWindow, TheFocusedControlKeepsTheFocusWhenTheWindowIsActivatedAgain)
{
    clickControl(kEdit1, 10, 8);
    ASSERT_TRUE(WaitFor([&] { return focusIn(kEdit1); }, 3s));
    const std::vector<Hwnd> other = probe().find("k731 kit other");
    ASSERT_EQ(other.size(), 1U);
    click(other.front(), 60, 40);
    ASSERT_TRUE(WaitFor([&] { return probe().active(m_window) == other.front(); }, 3s))
        << "the other window is not active";
    // The page's background, away from every control.
    clickControl(kPanel3, 120, 140);
    EXPECT_TRUE(WaitFor([&] { return focusIn(kEdit1); }, 3s));
}

INSTANTIATE_TEST_SUITE_P(Wine, KitWindow, K731_WINE_DESKTOPS, WineName);

} // namespace
