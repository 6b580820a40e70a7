// A control's background: its own where it was given one (black too), else
// its parent's, else the dialog face; and none for a window made after a
// coloured one was destroyed, whatever handle it gets.

#include <windows.h>
#include <gtest/gtest.h>

#include "Colours.h"
#include "WindowFixture.h"

namespace {

TEST(Colours, ChildTakesItsOwnThenItsParentsThenTheFace)
{
    const HWND parent = CreateTestWindow(Api::Wide, u"colours", WS_OVERLAPPED, 0, nullptr);
    ASSERT_NE(parent, nullptr);
    const HWND child = CreateTestWindow(Api::Wide, u"child", WS_CHILD, 0, parent);
    ASSERT_NE(child, nullptr);
    const HDC dc = GetDC(parent);
    EXPECT_EQ(winui::BackgroundOf(child), std::nullopt);
    winui::ColourChild(parent, child, dc);
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
    winui::SetBackground(parent, winui::kSkyBlue);
    winui::ColourChild(parent, child, dc);
    EXPECT_EQ(GetBkColor(dc), winui::kSkyBlue);
    winui::SetBackground(child, winui::Rgb(0, 0, 0));
    EXPECT_EQ(winui::BackgroundOf(child), winui::Rgb(0, 0, 0));
    winui::ColourChild(parent, child, dc);
    EXPECT_EQ(GetBkColor(dc), winui::Rgb(0, 0, 0));
    winui::SetBackground(child, winui::kWhite);
    EXPECT_EQ(winui::BackgroundOf(child), winui::kWhite);
    ReleaseDC(parent, dc);
    DestroyWindow(parent);
}

TEST(Colours, DestroyedWindowsColourGoesWithIt)
{
    for (int round = 0; round < 3; ++round) {
        const HWND window = CreateTestWindow(Api::Wide, u"colours", WS_OVERLAPPED, 0, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(winui::BackgroundOf(window), std::nullopt);
        winui::SetBackground(window, winui::kPanelGrey);
        EXPECT_EQ(winui::BackgroundOf(window), winui::kPanelGrey);
        ASSERT_TRUE(DestroyWindow(window));
        EXPECT_EQ(winui::BackgroundOf(window), std::nullopt);
    }
}

} // namespace
