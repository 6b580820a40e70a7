#pragma once

// The frame a window manager puts around a top-level window: learnt before
// the window is first shown, so that the window can be mapped once with its
// frame's corner where it belongs, and read back, as the window system
// reports it, once the manager has taken the window in. Corners are in the
// window system's pixels, whatever scale the toolkit draws at.

#include <chrono>
#include <optional>

#include "ScreenGeometry.h"
#include "WindowList.h"

namespace platform {

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The frame this window will get, asked before it is mapped: none without a
// window manager, and none when the window manager does not say within the
// limit; nothing when the window system cannot be asked.
std::optional<FrameExtents> RequestFrameExtents(WindowHandle window, std::chrono::milliseconds limit);
// The window's client area: where it begins on the screen, and its size.
std::optional<ScreenRect> ClientArea(WindowHandle window);
// Puts a window so that its frame's outer corner stands at the corner, once
// shown where it is not shown yet; the extents are those the frame has or
// will have.
void PlaceFrame(WindowHandle window, ScreenPoint corner, const FrameExtents& extents);
// A frame as the window system reports it: its outer corner, and its
// extents around the client area.
struct ShownFrame {
    ScreenPoint corner;
    FrameExtents extents;
};

// The window's frame now, once the window is shown and its window manager
// has taken it in; nothing before that, while it is hidden, or when it is
// gone.
std::optional<ShownFrame> ShownFrameOf(WindowHandle window);

} // namespace platform
