#pragma once

// Places on the desktop in the window system's own pixels, the unit of the
// preset file's window positions: X11's root window coordinates, Windows'
// virtual screen coordinates. Both may be negative.

namespace platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const ScreenRect&) const = default;
};

// A monitor, and the part of it that the desktop leaves to windows: without
// its task bars and docks.
struct Monitor {
    ScreenRect bounds;
    ScreenRect workArea;

    bool operator==(const Monitor&) const = default;
};

} // namespace platform
