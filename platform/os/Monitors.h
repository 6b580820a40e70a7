#pragma once

// The monitors of the desktop and their work areas, as the window system
// has them now: on X11 RandR's monitors (the root window where RandR names
// none) with the work area that a window manager gives in _NET_WORKAREA;
// on Windows the display monitors with their work areas.

#include <vector>

#include "ScreenGeometry.h"

namespace platform {

// None when the window system cannot be asked.
std::vector<Monitor> Monitors();

} // namespace platform
