// k731z.exe under Wine, seen from outside: the application window that
// each running copy contributes to the count of the one running copy.

#include "TestTexts.h"
#include "WineDesktop.h"

namespace {

using ApplicationWindow = WineFixture;

// The title is set through the W calls from its code page 932 bytes, so it
// reads back the same at either ANSI code page.
TEST_P(ApplicationWindow, IsOneVisibleUnownedWindowOfNoSizeBearingTheTitle)
{
    const Hwnd window = start("k731z.exe", texts::kTitleCp932, "K731zApplication");
    EXPECT_EQ(probe().find(texts::kTitleCp932, "K731zApplication").size(), 1U);
    EXPECT_EQ(probe().text(window), texts::kTitleCp932);
    const WindowInfo info = probe().info(window);
    EXPECT_TRUE(info.visible);
    EXPECT_EQ(info.owner, "0");
    EXPECT_EQ(info.right - info.left, 0);
    EXPECT_EQ(info.bottom - info.top, 0);
    EXPECT_EQ(probe().count(texts::kTitleCp932), 1);
}

INSTANTIATE_TEST_SUITE_P(Wine, ApplicationWindow, K731_WINE_DESKTOPS, WineName);

} // namespace
