#pragma once

// Whether the user can still reach a window where it is to be shown, and
// where it goes when not. A window is within reach while a piece of its
// title bar (its top where it has no frame) that a pointer can take lies on
// the work area of some monitor. One that is out of reach is brought wholly
// inside the work area nearest to it by the smallest move; one too large for
// that area is put at the area's top left, so that its title bar shows.

#include <vector>

#include "ScreenGeometry.h"

namespace platform {

// The corner the frame is to be shown at: its own where it is within reach.
// Without a monitor there is nothing to reach, and the frame stays.
ScreenPoint ReachableCorner(const ScreenRect& frame, const ScreenRect& titleBar, const std::vector<Monitor>& monitors);

} // namespace platform
