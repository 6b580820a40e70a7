#pragma once

// The frame a window manager puts around a top-level window, learnt before
// the window is first shown, so that the window can be mapped once with its
// frame's corner where it belongs, and where the window's client area is.

#include <chrono>
#include <optional>

#include "WindowList.h"

namespace platform {

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The frame this window will get, asked before it is mapped: none without a
// window manager, and none when the window manager does not say within the
// limit; nothing when the window system cannot be asked.
std::optional<FrameExtents> RequestFrameExtents(WindowHandle window, std::chrono::milliseconds limit);
// Where the window's client area begins on the screen, as the window system
// reports it now; false if the window is gone.
bool ClientOrigin(WindowHandle window, ScreenPoint& origin);

} // namespace platform
