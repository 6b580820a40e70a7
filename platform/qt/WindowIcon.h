#pragma once

// A window's icon from its 16-pixel design, compiled in as XPM data: also
// at 32, 48 and 64 pixels, each pixel drawn as a square of two, three or
// four, so that task bars and window switchers show it sharp. Made from
// data, not read from a file or a resource, which would load the toolkit's
// image format plugins to find its kind; each size is made when the window
// system asks for it, so that no window holds its icon's pixels meanwhile.

#include <QIcon>

QIcon WindowIcon(const char* const* xpm);
