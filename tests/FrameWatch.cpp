#include "FrameWatch.h"

#include <sstream>

FrameWatch::FrameWatch(const XDisplay& display)
    : m_log(m_folder.file("frames"))
    , m_process({ FRAME_WATCH_PATH }, display.environment(), m_log)
{
    m_ready = WaitFor([&] { return ReadBytes(m_log).rfind("ready\n", 0) == 0; });
}

std::vector<FrameWatch::Frame> FrameWatch::frames() const
{
    std::vector<Frame> frames;
    std::istringstream lines(ReadBytes(m_log));
    std::string line;
    const auto latest = [&](const std::string& id) -> Frame* {
        for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
            if (frame->id == id && !frame->gone)
                return &*frame;
        }
        return nullptr;
    };
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string what;
        Frame frame;
        words >> what >> frame.id >> frame.x >> frame.y >> frame.width >> frame.height;
        if (what == "map") {
            frames.push_back(frame);
        } else if (Frame* mapped = latest(frame.id)) {
            if (what == "change")
                ++mapped->changes;
            else if (what == "gone")
                mapped->gone = true;
        }
    }
    return frames;
}
