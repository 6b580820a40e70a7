// k731z.exe's palette under Wine as a user meets it, with real X input and
// its controls and files read from outside: the value entry, both
// orientations at their designed pixels, the places kept in the preset
// file, and the palette kept on top.

#include "RowName.h"
#include "TestTexts.h"
#include "ValueSessionCases.h"
#include "WinePalette.h"

namespace {

using namespace sessions;

using Palette = WinePalette;

// The classic list opens without a selected item when the field's text is
// none of its items: the first Down picks the first item.
std::vector<Session> sessionsOnWindows()
{
    std::vector<Session> all = kSharedSessions;
    all.insert(all.end(),
        {
            { "open_list_arrows",
                { { "alt+Down", "q" }, { "Down", kUnspecifiedShown }, { "Down", "Abc" }, { "Down", kInvalidItemShown },
                    { "Down", "mm5" }, { "Up", kInvalidItemShown }, { "Return", kInvalidItemShown } } },
            { "escape",
                { { "alt+Down", "q" }, { "Down", kUnspecifiedShown }, { "Down", "Abc" }, { "Escape", "Abc" } } },
        });
    return all;
}

// After each key of a session the exchange file holds the bytes of the text
// the field shows; the probe reads the field, as it holds it, without
// taking the focus.
TEST_P(Palette, TheFileHoldsTheFieldsBytesAfterEveryKey)
{
    startPalette(kPresets);
    const Hwnd combo = control(ids::ComboBox(1));
    const WindowInfo place = probe().info(combo);
    int clicks = 0;
    for (const Session& session : sessionsOnWindows()) {
        // Clicks apart, so that two within the double-click time are not one.
        click(combo, 50 + 30 * (clicks++ % 2), 10);
        ASSERT_TRUE(WaitFor([&] { return probe().info(probe().focus(m_palette)).parent == combo; }, 3s))
            << session.name << ": the field did not take the focus";
        keys(kResetField);
        ASSERT_TRUE(WaitFor([&] { return probe().text(combo) == "q" && exchangeLine(1) == "q"; }, 3s))
            << session.name << ": " << probe().text(combo);
        for (const Step& step : session.steps) {
            SCOPED_TRACE(std::string(session.name) + ", after " + step.keys);
            // The open list hangs below the field in rows of 13 pixels.
            if (step.keys == kClickFourthItem)
                click(combo, 40, place.bottom - place.top + 2 + 3 * 13 + 6);
            else
                keys(step.keys);
            EXPECT_TRUE(WaitFor(
                [&] { return probe().utf8Text(combo) == step.shown && exchangeLine(1) == BytesOfShown(step.shown); },
                3s))
                << testing::PrintToString(probe().utf8Text(combo)) << " shown, "
                << testing::PrintToString(exchangeLine(1)) << " written";
        }
    }
}

// A character that code page 932 lacks shows as the "?" that the file
// holds; a paste stops at its first line break, as a single-line field takes
// it. Pasted, as typed under Wine it comes as "?" already: Wine's keyboard
// turns it into the ANSI code page, or gives a key of an added keysym nothing.
TEST_P(Palette, ACharacterOutsideCodePage932ShowsAsTheQuestionMarkTheFileHolds)
{
    startPalette();
    const Hwnd combo = control(ids::ComboBox(1));
    click(combo, 60, 10);
    probe().putOnClipboard("2€\nxy");
    keys("ctrl+a ctrl+v");
    EXPECT_TRUE(WaitFor([&] { return probe().utf8Text(combo) == "2?" && exchangeLine(1) == "2?"; }))
        << probe().utf8Text(combo) << " shown, " << exchangeLine(1) << " written";
}

// Each of the other lists writes its own line, and the base point its item.
TEST_P(Palette, EachListWritesItsOwnLine)
{
    startPalette();
    click(control(ids::ComboBox(2)), 20, 10);
    keys("Escape Down");
    EXPECT_TRUE(WaitFor([&] { return exchangeLine(2) == "1"; })) << exchangeLine(2);
    const std::vector<std::pair<int, int>> lists = { { 3, 3 }, { 4, 4 }, { 5, 5 } };
    for (const auto& [number, line] : lists) {
        click(control(ids::ComboBox(number)), 20, 10);
        keys("ctrl+a " + std::to_string(number));
        EXPECT_TRUE(WaitFor([&] { return exchangeLine(line) == std::to_string(number); }))
            << "ComboBox" << number << ": " << exchangeLine(line);
    }
    EXPECT_EQ(exchangeLine(1), texts::kUnspecified);
    EXPECT_EQ(exchangeLine(2), "1");
}

struct PanelPlace {
    int left;
    int top;
};

struct Orientation {
    const char* name;
    int screenType;
    int clientWidth;
    int clientHeight;
    std::vector<PanelPlace> panels; // Panel1 to Panel6 in the client area
};

const std::vector<Orientation> kOrientations = {
    { "horizontal", 0, 1054, 41, { { 0, 0 }, { 185, 0 }, { 370, 0 }, { 555, 0 }, { 684, 0 }, { 869, 0 } } },
    { "vertical", 1, 185, 246, { { 0, 0 }, { 0, 41 }, { 0, 82 }, { 0, 123 }, { 0, 164 }, { 0, 205 } } },
};

// A control at its designed place in its panel, and its designed width.
struct ControlPlace {
    int id;
    int panel;
    int left;
    int top;
    int width;
};

const std::vector<ControlPlace> kControlPlaces = {
    { ids::Label(1), 1, 1, 1, 183 },
    { ids::Label(2), 1, 0, 20, 34 },
    { ids::ComboBox(1), 1, 40, 16, 137 },
    { ids::Label(9), 2, 0, 20, 117 },
    { ids::ComboBox(2), 2, 120, 16, 57 },
    { ids::ComboBox(3), 3, 40, 16, 137 },
    { ids::Label(3), 4, 1, 1, 127 },
    { ids::ComboBox(4), 4, 56, 16, 65 },
    { ids::ComboBox(5), 5, 40, 16, 137 },
    { ids::Button(1), 6, 8, 4, 81 },
    { ids::Button(2), 6, 96, 4, 81 },
};

// Both windows come to the places the preset file gives, the palette
// arranged by its orientation at the designed pixels, and the same file is
// saved at the end: the places go out and come back as Windows reports
// them, the frame's outer corner.
TEST_P(Palette, BothOrientationsAtTheirDesignedPixelsAndBothPlacesComeBack)
{
    for (const Orientation& orientation : kOrientations) {
        SCOPED_TRACE(orientation.name);
        const std::string presets = PresetFileBytes(300, 200, 320, 240, orientation.screenType, { { "10,20" } });
        startPalette(presets);
        const WindowInfo palette = probe().info(m_palette);
        EXPECT_EQ(palette.left, 300);
        EXPECT_EQ(palette.top, 200);
        EXPECT_EQ(palette.clientWidth, orientation.clientWidth);
        EXPECT_EQ(palette.clientHeight, orientation.clientHeight);
        for (int number = 1; number <= 6; ++number) {
            const WindowInfo panel = probe().info(control(ids::Panel(number)));
            const PanelPlace designed = orientation.panels.at(static_cast<std::size_t>(number - 1));
            EXPECT_EQ(panel.left - palette.clientX, designed.left) << "Panel" << number;
            EXPECT_EQ(panel.top - palette.clientY, designed.top) << "Panel" << number;
            EXPECT_EQ(panel.right - panel.left, number == 4 ? 129 : 185) << "Panel" << number;
            EXPECT_EQ(panel.bottom - panel.top, 41) << "Panel" << number;
        }
        for (const ControlPlace& place : kControlPlaces) {
            const WindowInfo panel = probe().info(control(ids::Panel(place.panel)));
            const WindowInfo shown = probe().info(control(place.id));
            EXPECT_EQ(shown.left - panel.left, place.left) << "control " << place.id;
            EXPECT_EQ(shown.top - panel.top, place.top) << "control " << place.id;
            EXPECT_EQ(shown.right - shown.left, place.width) << "control " << place.id;
        }
        const Hwnd shown = openDialog();
        EXPECT_EQ(probe().info(shown).left, 320);
        EXPECT_EQ(probe().info(shown).top, 240);
        focus(shown);
        keys("Escape");
        ASSERT_TRUE(WaitFor([&] { return !probe().info(shown).visible; })) << "the dialog did not close";
        EXPECT_EQ(closeWithAltX(), 0);
        EXPECT_EQ(presetFile(), presets);
    }
}

// A stored place whose title bar no monitor shows (one since unplugged, say)
// comes inside the screen by the smallest move, and is saved so; one whose
// title bar can still be reached stays where it was. The screen here is
// Wine's desktop of 1280 x 1024.
TEST_P(Palette, AStoredPlaceOutOfReachComesInsideTheScreen)
{
    struct Reach {
        const char* name;
        int storedLeft;
        int storedTop;
        bool intoTheCorner; // brought against the screen's lower right corner
        int shownLeft; // otherwise, where it shows
        int shownTop;
    };
    const std::vector<Reach> cases = {
        { "far_outside", 5000, 5000, true, 0, 0 },
        { "partly_outside_reachable", -20, 40, false, -20, 40 },
    };
    for (const Reach& reach : cases) {
        SCOPED_TRACE(reach.name);
        startPalette(PresetFileBytes(reach.storedLeft, reach.storedTop, 320, 240, 0));
        const WindowInfo palette = probe().info(m_palette);
        if (reach.intoTheCorner) {
            EXPECT_EQ(palette.right, 1280);
            EXPECT_EQ(palette.bottom, 1024);
        } else {
            EXPECT_EQ(palette.left, reach.shownLeft);
            EXPECT_EQ(palette.top, reach.shownTop);
        }
        EXPECT_EQ(closeWithAltX(), 0);
        EXPECT_EQ(presetFile(), PresetFileBytes(palette.left, palette.top, 320, 240, 0));
    }
}

// Above the window of another program, below its dialog while that is open
// and disabled meanwhile, and on top again afterwards, active, its keys
// working: the dialog opens again, and its OK arranges the palette anew.
// Last, the other window is activated and stays below it. The other window
// comes first: under Wine a click now and then fails to activate a window of
// another program than the active one's, a palette or any other.
TEST_P(Palette, StaysOnTopAlsoAfterTheDialog)
{
    const Process other(
        WineCommand(display(), codePage(), MingwBuild() + "/k731_foreign_window.exe", { "k731 other" }), {});
    Hwnd window;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<Hwnd> found = probe().find("k731 other");
            return !found.empty() && probe().info(window = found.front()).visible;
        },
        30s))
        << "the other window did not show";
    startPalette();
    const auto onTop = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(WaitFor([&] {
            const WindowInfo palette = probe().info(m_palette);
            return palette.topmost && palette.enabled && probe().above(m_palette, window);
        }));
    };
    onTop("at the start");
    for (const char* closing : { "Return", "Escape" }) {
        SCOPED_TRACE(closing);
        const Hwnd shown = openDialog();
        const WindowInfo palette = probe().info(m_palette);
        EXPECT_FALSE(palette.topmost);
        EXPECT_FALSE(palette.enabled);
        EXPECT_TRUE(probe().above(shown, m_palette));
        focus(shown);
        ASSERT_TRUE(WaitFor([&] { return probe().active(shown) == shown; })) << "the dialog is not active";
        if (std::string(closing) == "Return") {
            const Hwnd vertical = probe().child(shown, 412); // 縦型
            click(vertical, 10, 10);
            ASSERT_TRUE(WaitFor([&] { return probe().check(vertical) == 1 && probe().focus(shown) == vertical; }))
                << "縦型 was not checked";
        }
        keys(closing);
        ASSERT_TRUE(WaitFor([&] { return !probe().info(shown).visible; })) << "the dialog did not close";
        onTop("after the dialog");
        EXPECT_TRUE(WaitFor([&] { return probe().active(m_palette) == m_palette; }));
        EXPECT_NE(probe().info(probe().focus(m_palette)).parent, "0") << "a control has the focus";
    }
    EXPECT_TRUE(WaitFor([&] { return probe().info(m_palette).clientWidth == 185; }))
        << "OK arranged the palette vertically";
    click(window, 120, 100);
    ASSERT_TRUE(WaitFor([&] { return probe().active(window) == window; })) << "the other window is not active";
    onTop("the other window active");
}

INSTANTIATE_TEST_SUITE_P(Wine, Palette, K731_WINE_DESKTOPS, WineName);

} // namespace
