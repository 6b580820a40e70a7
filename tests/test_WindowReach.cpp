// Whether a window is within the user's reach where it is to be shown, and
// where it goes when not: the same rule on every window system, here with
// monitors as X11 (all at positive places) and Windows (left of the primary
// at negative places) lay them out.

#include <vector>

#include <gtest/gtest.h>

#include "RowName.h"
#include "WindowReach.h"

namespace {

using platform::Monitor;
using platform::ScreenPoint;
using platform::ScreenRect;

// A monitor whose work area leaves a task bar along its bottom.
Monitor monitor(int left, int top, int width, int height, int taskBar = 0)
{
    return { { left, top, width, height }, { left, top, width, height - taskBar } };
}

const std::vector<Monitor> kOne = { monitor(0, 0, 1280, 1024, 30) };
const std::vector<Monitor> kSideBySide = { monitor(0, 0, 640, 1024), monitor(640, 0, 640, 1024) };
// The primary at 0,0 and a second monitor to its left, taller, with its top above.
const std::vector<Monitor> kLeftOfPrimary = { monitor(0, 0, 1920, 1080, 40), monitor(-1280, -200, 1280, 1400) };

struct ReachCase {
    const char* name;
    std::vector<Monitor> monitors;
    ScreenPoint corner;
    // The frame's size, and its title bar's height (0: none).
    int width;
    int height;
    int titleHeight;
    ScreenPoint expected;
};

class Reach : public testing::TestWithParam<ReachCase> { };

TEST_P(Reach, AFrameWhoseTitleBarShowsNowhereIsBroughtInsideTheNearestWorkArea)
{
    const ReachCase& row = GetParam();
    const ScreenRect frame { row.corner.x, row.corner.y, row.width, row.height };
    const ScreenRect titleBar { row.corner.x, row.corner.y, row.width, row.titleHeight > 0 ? row.titleHeight : 20 };
    const ScreenPoint corner = platform::ReachableCorner(frame, titleBar, row.monitors);
    EXPECT_EQ(corner.x, row.expected.x);
    EXPECT_EQ(corner.y, row.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Places, Reach,
    testing::Values(
        // Within reach: it stays, wherever the rest of the frame lies.
        ReachCase { "inside", kOne, { 196, 104 }, 187, 267, 20, { 196, 104 } },
        ReachCase { "hanging_off_the_right", kOne, { 1200, 300 }, 1056, 62, 20, { 1200, 300 } },
        ReachCase { "negative_left_title_bar_partly_shown", kOne, { -150, 40 }, 187, 267, 20, { -150, 40 } },
        ReachCase { "title_bar_partly_above_the_top", kOne, { 300, -12 }, 187, 267, 20, { 300, -12 } },
        ReachCase { "on_the_second_monitor", kSideBySide, { 700, 100 }, 187, 267, 20, { 700, 100 } },
        ReachCase { "across_both_monitors", kSideBySide, { 600, 100 }, 187, 267, 20, { 600, 100 } },
        ReachCase { "on_a_monitor_left_of_the_primary", kLeftOfPrimary, { -1000, 100 }, 187, 267, 20, { -1000, 100 } },
        ReachCase { "above_the_primary_on_the_taller_left_monitor", kLeftOfPrimary, { -300, -150 }, 187, 267, 20,
            { -300, -150 } },
        // A grip too small to take: in.
        ReachCase { "only_a_sliver_of_title_bar_at_the_left", kOne, { -170, 40 }, 187, 267, 20, { 0, 40 } },
        ReachCase { "title_bar_above_the_top", kOne, { 300, -18 }, 187, 267, 20, { 300, 0 } },
        ReachCase { "title_bar_under_the_task_bar", kOne, { 300, 990 }, 187, 267, 20, { 300, 994 - 267 } },
        // Out of reach: inside the nearest work area by the smallest move.
        ReachCase { "far_outside", kOne, { 5000, 5000 }, 187, 267, 20, { 1280 - 187, 994 - 267 } },
        ReachCase { "far_to_the_upper_left", kOne, { -5000, -5000 }, 187, 267, 20, { 0, 0 } },
        ReachCase { "right_of_the_screen", kOne, { 1400, 300 }, 187, 267, 20, { 1280 - 187, 300 } },
        ReachCase {
            "nearer_the_second_monitor", kSideBySide, { 1500, 2000 }, 187, 267, 20, { 1280 - 187, 1024 - 267 } },
        ReachCase { "nearer_the_first_monitor", kSideBySide, { -900, 2000 }, 187, 267, 20, { 0, 1024 - 267 } },
        ReachCase {
            "second_monitor_gone", { monitor(0, 0, 640, 1024) }, { 700, 100 }, 187, 267, 20, { 640 - 187, 100 } },
        ReachCase { "left_monitor_gone", { monitor(0, 0, 1920, 1080, 40) }, { -1000, 100 }, 187, 267, 20, { 0, 100 } },
        ReachCase { "below_the_left_monitor", kLeftOfPrimary, { -1000, 1300 }, 187, 267, 20, { -1000, 1200 - 267 } },
        // Larger than the area: its top left there, so that its title bar shows.
        ReachCase { "larger_than_the_work_area", kOne, { 3000, 3000 }, 2000, 1200, 20, { 0, 0 } },
        // Without a title bar, its top stands for one.
        ReachCase { "no_frame_off_the_bottom", kOne, { 100, 1100 }, 185, 246, 0, { 100, 994 - 246 } },
        // Without a monitor there is nothing to reach.
        ReachCase { "no_monitor", {}, { 5000, 5000 }, 187, 267, 20, { 5000, 5000 } }),
    RowName());

} // namespace
