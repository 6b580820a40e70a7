#include "WindowReach.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// The piece of a title bar a pointer can take and drag: a bar narrower or
// lower than this counts whole.
constexpr int kGripWidth = 32;
constexpr int kGripHeight = 8;

bool showsGrip(const ScreenRect& titleBar, const ScreenRect& area)
{
    const int width = std::min(titleBar.right(), area.right()) - std::max(titleBar.left, area.left);
    const int height = std::min(titleBar.bottom(), area.bottom()) - std::max(titleBar.top, area.top);
    return width >= std::min(kGripWidth, titleBar.width) && height >= std::min(kGripHeight, titleBar.height)
        && width > 0 && height > 0;
}

// How far apart two rectangles lie, squared; 0 where they overlap.
long long gap(const ScreenRect& a, const ScreenRect& b)
{
    const long long dx = std::max({ 0, b.left - a.right(), a.left - b.right() });
    const long long dy = std::max({ 0, b.top - a.bottom(), a.top - b.bottom() });
    return dx * dx + dy * dy;
}

// The smallest shift along one axis that puts [start, start + length) inside
// [low, high); the start at low where it is longer than that.
int inside(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

ScreenPoint ReachableCorner(const ScreenRect& frame, const ScreenRect& titleBar, const std::vector<Monitor>& monitors)
{
    const ScreenPoint corner { frame.left, frame.top };
    const bool reachable = std::any_of(monitors.begin(), monitors.end(),
        [&](const Monitor& monitor) { return showsGrip(titleBar, monitor.workArea); });
    if (reachable || monitors.empty())
        return corner;
    const Monitor* nearest = nullptr;
    long long nearestGap = std::numeric_limits<long long>::max();
    for (const Monitor& monitor : monitors) {
        const long long distance = gap(frame, monitor.workArea);
        if (distance < nearestGap) {
            nearest = &monitor;
            nearestGap = distance;
        }
    }
    const ScreenRect& area = nearest->workArea;
    return { inside(frame.left, frame.width, area.left, area.right()),
        inside(frame.top, frame.height, area.top, area.bottom()) };
}

} // namespace platform
