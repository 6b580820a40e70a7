#pragma once

// The windows that appear on a display, watched from outside by the
// frame_watch program through the root window's substructure events.

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TempFolder.h"

class FrameWatch {
public:
    // One mapping of a top-level window: where it was mapped, and how often
    // it changed place or size before it went away.
    struct Frame {
        std::string id;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int changes = 0;
        bool gone = false;
    };

    // Starts watching, and returns once every later event is seen.
    explicit FrameWatch(const XDisplay& display);

    bool ok() const { return m_ready; }
    // Every mapping since the watch began, in order.
    std::vector<Frame> frames() const;

private:
    TempFolder m_folder;
    std::string m_log;
    Process m_process;
    bool m_ready = false;
};
