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
            { "escape", { { "alt+Down", "q" }, { "Down", kUnspecifiedShown }, { "Down", "Abc" }, { "Escape", "Abc" } } },
        });
    return all;
}

// After each key of a session the exchange file holds the bytes of the text
// the field shows; the probe reads the field without taking the focus.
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
            const std::string shown = Cp932Of(step.shown);
            EXPECT_TRUE(WaitFor(
                [&] { return probe().text(combo) == shown && exchangeLine(1) == BytesOfShown(step.shown); }, 3s))
                << testing::PrintToString(probe().text(combo)) << " shown, "
                << testing::PrintToString(exchangeLine(1)) << " written";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Wine, Palette, K731_WINE_DESKTOPS, WineName);

} // namespace
