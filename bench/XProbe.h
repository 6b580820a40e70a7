#pragma once

// What the benchmark probes share: an X connection, the top-level window of a
// process found by its _NET_WM_PID, and a clock.

#include <chrono>
#include <cstdint>
#include <string>

#include <sys/types.h>
#include <xcb/xcb.h>

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to);

class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool ok() const { return m_screen != nullptr; }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_screen->root; }

    xcb_atom_t atom(const char* name) const;
    // The window at or below this one (two levels, as under a window
    // manager's frame) that the process has mapped and that holds the point
    // (x, y) of its own, or XCB_WINDOW_NONE. The point passes over a window
    // too small to be the one looked for, as Wine's application window of
    // no size.
    xcb_window_t windowOf(xcb_window_t top, pid_t pid, int x = 0, int y = 0) const;
    // The same, searched among every top-level window.
    xcb_window_t findWindowOf(pid_t pid, int x = 0, int y = 0) const;
    // The window's top-left corner on the screen.
    bool rootPosition(xcb_window_t window, int& x, int& y) const;
    // The colour of one pixel of a viewable window, as 0xRRGGBB.
    bool pixel(xcb_window_t window, int x, int y, std::uint32_t& rgb) const;
    // A key code that gives the key symbol, or 0.
    xcb_keycode_t keycode(xcb_keysym_t keysym) const;
    // Real input through the X server (XTest): a key or button event, or a
    // pointer motion to a point of the screen.
    void fake(uint8_t type, uint8_t detail, int16_t rootX = 0, int16_t rootY = 0) const;
    // A click at a point of a window.
    void click(xcb_window_t window, int x, int y) const;

private:
    bool hasPid(xcb_window_t window, pid_t pid) const;
    bool viewable(xcb_window_t window) const;
    bool holds(xcb_window_t window, int x, int y) const;
    bool isWindowOf(xcb_window_t window, pid_t pid, int x, int y) const;

    xcb_connection_t* m_connection;
    const xcb_screen_t* m_screen = nullptr;
    xcb_atom_t m_netWmPid = XCB_ATOM_NONE;
};

// Peak resident memory of a running process, in KiB (VmHWM), or -1.
long PeakKib(pid_t pid);
