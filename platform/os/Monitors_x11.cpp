#include "Monitors.h"

#include <algorithm>
#include <optional>

#include <xcb/randr.h>

#include "XConnection.h"

namespace platform {

namespace {

using x11::Connection;
using x11::KnownAtom;

// RandR names monitors from its version 1.5 on.
bool randrNamesMonitors()
{
    xcb_connection_t* c = Connection().get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_randr_id);
    if (!extension || !extension->present)
        return false;
    const auto version = x11::Take(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

std::vector<ScreenRect> randrMonitors()
{
    std::vector<ScreenRect> monitors;
    if (!randrNamesMonitors())
        return monitors;
    xcb_connection_t* c = Connection().get();
    const auto answer
        = x11::Take(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, Connection().root(), 1), nullptr));
    if (!answer)
        return monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(answer.get()); it.rem; xcb_randr_monitor_info_next(&it))
        monitors.push_back({ it.data->x, it.data->y, it.data->width, it.data->height });
    return monitors;
}

ScreenRect rootArea()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(Connection().get())).data;
    return { 0, 0, screen->width_in_pixels, screen->height_in_pixels };
}

// The work area of the current desktop, where a window manager runs that gives one.
std::optional<ScreenRect> workArea()
{
    if (!x11::WindowManagerNamesItself())
        return std::nullopt;
    std::uint32_t desktop = 0;
    x11::FirstValue(
        x11::Property(Connection().root(), Connection().atom(KnownAtom::NetCurrentDesktop), XCB_ATOM_CARDINAL, 1).get(),
        desktop);
    const auto areas = x11::Property(
        Connection().root(), Connection().atom(KnownAtom::NetWorkarea), XCB_ATOM_CARDINAL, 4 * (desktop + 1));
    if (!areas || areas->format != 32
        || static_cast<std::size_t>(xcb_get_property_value_length(areas.get())) < 16 * (desktop + 1))
        return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(areas.get())) + 4 * desktop;
    return ScreenRect { static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
        static_cast<int>(values[3]) };
}

// The part of the monitor within the work area, or the whole monitor where
// the work area leaves nothing of it.
ScreenRect workAreaOf(const ScreenRect& monitor, const std::optional<ScreenRect>& area)
{
    if (!area)
        return monitor;
    const int left = std::max(monitor.left, area->left);
    const int top = std::max(monitor.top, area->top);
    const int right = std::min(monitor.right(), area->right());
    const int bottom = std::min(monitor.bottom(), area->bottom());
    if (right <= left || bottom <= top)
        return monitor;
    return { left, top, right - left, bottom - top };
}

} // namespace

std::vector<Monitor> Monitors()
{
    if (!Connection().ok())
        return {};
    std::vector<ScreenRect> bounds = randrMonitors();
    if (bounds.empty())
        bounds.push_back(rootArea());
    const std::optional<ScreenRect> area = workArea();
    std::vector<Monitor> monitors;
    for (const ScreenRect& monitor : bounds)
        monitors.push_back({ monitor, workAreaOf(monitor, area) });
    return monitors;
}

} // namespace platform
