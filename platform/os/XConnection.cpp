/*
 * Opens one X display that Xlib and xcb share, interns a fixed table of atoms on it, and builds
 * property reads and a timed wait for events on top. The free functions go through the single
 * object behind Connection(), so the first of them to run opens the display. Check ok() before
 * asking for atoms or sending requests.
 */
#include "XConnection.h"

#include <array>

#include <X11/Xlib-xcb.h>
#include <poll.h>

namespace platform::x11 {

namespace {

// The order must match KnownAtom, whose values index the interned results: NetSupportingWmCheck is
// 4, the fifth name here.
constexpr std::array kAtomNames
    = { "WM_STATE", "_NET_WM_NAME", "UTF8_STRING", "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_FRAME_EXTENTS",
          "_NET_REQUEST_FRAME_EXTENTS", "_NET_CLIENT_LIST", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP" };

} // namespace

XConnection::XConnection()
    : m_display(XOpenDisplay(nullptr))
{
    // The root then stays XCB_WINDOW_NONE, which makes ok() false, and the atom table stays empty.
    if (!m_display)
        return;
    m_connection = XGetXCBConnection(m_display);
    // Events come through xcb; Xlib is only asked to convert texts.
    XSetEventQueueOwner(m_display, XCBOwnsEventQueue);
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(kAtomNames.size());
    // All requests go out before the first reply is awaited, so the names share a round trip
    // instead of taking one each.
    for (const char* name : kAtomNames)
        cookies.push_back(
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name));
    for (xcb_intern_atom_cookie_t cookie : cookies) {
        const auto answer = Take(xcb_intern_atom_reply(m_connection, cookie, nullptr));
        // A failed reply still fills its slot, or the later atoms would shift to wrong indexes.
        m_atoms.push_back(answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XConnection::~XConnection()
{
    if (m_display)
        XCloseDisplay(m_display);
}

xcb_atom_t XConnection::internAtom(const std::string& name) const
{
    const auto cookie = xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.data());
    const auto answer = Take(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool XConnection::waitForEvent(
    const std::function<bool(const xcb_generic_event_t&)>& test, std::chrono::milliseconds limit) const
{
    // Fixed once, so that unrelated events cannot prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    xcb_flush(m_connection);
    for (;;) {
        // Emptied before polling: events xcb has already read into its queue no longer make the
        // socket readable.
        while (const auto event = Take(xcb_poll_for_event(m_connection))) {
            if (test(*event))
                return true;
        }
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(m_connection))
            return false;
        // The result is not needed: after input, a timeout or a signal, the loop looks at the
        // queue and the clock again.
        pollfd descriptor { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
        ::poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

XConnection& Connection()
{
    static XConnection connection;
    return connection;
}

Reply<xcb_get_property_reply_t> PropertyReply(xcb_get_property_cookie_t cookie)
{
    xcb_generic_error_t* error = nullptr;
    auto answer = Take(xcb_get_property_reply(Connection().get(), cookie, &error));
    std::free(error);
    return answer;
}

Reply<xcb_query_tree_reply_t> TreeReply(xcb_query_tree_cookie_t cookie)
{
    xcb_generic_error_t* error = nullptr;
    auto answer = Take(xcb_query_tree_reply(Connection().get(), cookie, &error));
    std::free(error);
    return answer;
}

Reply<xcb_get_property_reply_t> Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, std::uint32_t longs)
{
    return PropertyReply(xcb_get_property(Connection().get(), 0, window, name, type, 0, longs));
}

bool FirstValue(const xcb_get_property_reply_t* answer, std::uint32_t& value)
{
    // A missing property is answered with format 0 and fails here; value is then left untouched.
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer) < 4)
        return false;
    value = *static_cast<const std::uint32_t*>(xcb_get_property_value(answer));
    return true;
}

bool WindowManagerNamesItself()
{
    const xcb_atom_t checkName = Connection().atom(KnownAtom::NetSupportingWmCheck);
    uint32_t check = 0;
    uint32_t itself = 0;
    // The root's answer supplies the window for the second query, so the order matters; a property
    // left behind by a vanished manager fails there.
    return FirstValue(Property(Connection().root(), checkName, XCB_ATOM_WINDOW, 1).get(), check)
        && FirstValue(Property(check, checkName, XCB_ATOM_WINDOW, 1).get(), itself) && itself == check;
}

} // namespace platform::x11
