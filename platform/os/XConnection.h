#pragma once

// The process's own connection to the X server, apart from the toolkit's:
// Xlib's display, for its text property conversion, with xcb making the
// requests on the same socket. Errors for windows that vanish while they are
// looked at come back with the replies and never reach a global handler.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace platform::x11 {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> Take(T* raw)
{
    return Reply<T>(raw, &std::free);
}

// The atoms the platform layer asks about, interned together once.
enum class KnownAtom {
    WmState,
    NetWmName,
    Utf8String,
    NetSupported,
    NetSupportingWmCheck,
    NetFrameExtents,
    NetRequestFrameExtents,
    NetClientList,
    NetWorkarea,
    NetCurrentDesktop
};

class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool ok() const { return m_root != XCB_WINDOW_NONE; }
    Display* display() const { return m_display; }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    xcb_atom_t atom(KnownAtom which) const { return m_atoms[static_cast<std::size_t>(which)]; }
    xcb_atom_t internAtom(const std::string& name) const;

    // Waits until an event passes the test or the time runs out; other
    // events, errors among them, are dropped.
    bool waitForEvent(
        const std::function<bool(const xcb_generic_event_t&)>& test, std::chrono::milliseconds limit) const;

private:
    Display* m_display = nullptr;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::vector<xcb_atom_t> m_atoms;
};

// The connection, opened at the first use; not ok() without a display.
XConnection& Connection();

// Replies whose errors, for windows gone meanwhile, are dropped.
Reply<xcb_get_property_reply_t> PropertyReply(xcb_get_property_cookie_t cookie);
Reply<xcb_query_tree_reply_t> TreeReply(xcb_query_tree_cookie_t cookie);
Reply<xcb_get_property_reply_t> Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, std::uint32_t longs);
// The first 32-bit value of a property of that format, if it has one.
bool FirstValue(const xcb_get_property_reply_t* answer, std::uint32_t& value);

// True while a window manager that follows the extended hints runs: it
// names its check window on the root, and the check window names itself.
bool WindowManagerNamesItself();

} // namespace platform::x11
