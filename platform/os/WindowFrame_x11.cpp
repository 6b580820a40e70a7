#include "WindowFrame.h"

#include <algorithm>

#include "XConnection.h"

namespace platform {

namespace {

using x11::Connection;
using x11::KnownAtom;

// A window manager that follows the extended hints names itself on the root
// window and lists what it supports.
bool managerAnswersFrameRequests()
{
    if (!x11::WindowManagerNamesItself())
        return false;
    const auto supported
        = x11::Property(Connection().root(), Connection().atom(KnownAtom::NetSupported), XCB_ATOM_ATOM, 4096);
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(supported.get())) / sizeof(xcb_atom_t);
    return std::find(atoms, atoms + count, Connection().atom(KnownAtom::NetRequestFrameExtents)) != atoms + count;
}

bool readExtents(xcb_window_t window, FrameExtents& extents)
{
    const auto answer = x11::Property(window, Connection().atom(KnownAtom::NetFrameExtents), XCB_ATOM_CARDINAL, 4);
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer.get()) < 16)
        return false;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(answer.get()));
    extents = { static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
        static_cast<int>(values[3]) };
    return true;
}

void watchProperties(xcb_window_t window, bool watch)
{
    const uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(Connection().get(), window, XCB_CW_EVENT_MASK, &mask);
}

void sendFrameRequest(xcb_window_t window)
{
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = Connection().atom(KnownAtom::NetRequestFrameExtents);
    xcb_send_event(Connection().get(), 0, Connection().root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&request));
}

} // namespace

std::optional<FrameExtents> RequestFrameExtents(WindowHandle window, std::chrono::milliseconds limit)
{
    if (!Connection().ok())
        return std::nullopt;
    FrameExtents extents;
    if (!managerAnswersFrameRequests())
        return extents;
    const auto x = static_cast<xcb_window_t>(window);
    const xcb_atom_t name = Connection().atom(KnownAtom::NetFrameExtents);
    // The event mask is this connection's own; the toolkit's stays as it was.
    watchProperties(x, true);
    sendFrameRequest(x);
    const bool answered = Connection().waitForEvent(
        [&](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return change.window == x && change.atom == name;
        },
        limit);
    watchProperties(x, false);
    if (!answered || !readExtents(x, extents))
        extents = {};
    return extents;
}

bool ClientOrigin(WindowHandle window, ScreenPoint& origin)
{
    if (!Connection().ok())
        return false;
    xcb_connection_t* c = Connection().get();
    xcb_generic_error_t* error = nullptr;
    const auto answer = x11::Take(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window), Connection().root(), 0, 0), &error));
    std::free(error);
    if (!answer)
        return false;
    origin = { answer->dst_x, answer->dst_y };
    return true;
}

} // namespace platform
