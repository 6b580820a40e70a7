#pragma once

// A top-level window's frame as the desktop shows it, read from outside with
// the X utilities. Its outer corner is the client's origin less the extents
// that its manager names (_NET_FRAME_EXTENTS), or, where the manager names
// none, the outer corner of the window it put the client in: the client
// itself, border included, where nothing reparents it.

#include <optional>
#include <string>

#include "ProgramRun.h"

struct DesktopFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The client area's size.
    int clientWidth = 0;
    int clientHeight = 0;
    // The height of its title bar, where its manager names one.
    int titleHeight = 0;
};

// Nothing while the window is not viewable.
std::optional<DesktopFrame> ReadDesktopFrame(const XDisplay& display, const std::string& window);

// A corner as the preset file writes it, "left,top".
std::string CornerText(int x, int y);
std::string CornerText(const std::optional<DesktopFrame>& frame);
