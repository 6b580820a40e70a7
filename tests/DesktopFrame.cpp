#include "DesktopFrame.h"

#include <sstream>
#include <vector>

namespace {

// The number after a label in xwininfo's report, or nothing. Its absolute
// upper left is a window's outer corner, border included; its size leaves
// the border out.
std::optional<int> field(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    std::istringstream value(report.substr(at + label.size()));
    int number = 0;
    if (!(value >> number))
        return std::nullopt;
    return number;
}

// The window the manager put the client in: the root's child above it.
std::string topLevelOf(const XDisplay& display, std::string window)
{
    for (int depth = 0; depth < 16; ++depth) {
        const std::string tree = display.shell("xwininfo -children -id " + window);
        const std::size_t at = tree.find("Parent window id: ");
        if (at == std::string::npos)
            return {};
        std::istringstream words(tree.substr(at + 18));
        std::string parent;
        words >> parent;
        if (tree.find("(the root window)", at) < tree.find('\n', at))
            return window;
        window = parent;
    }
    return {};
}

std::vector<int> frameExtents(const XDisplay& display, const std::string& window)
{
    std::istringstream values(display.shell("xprop -notype -id " + window + " _NET_FRAME_EXTENTS"));
    std::string word;
    std::vector<int> extents;
    while (values >> word) {
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0])))
            extents.push_back(std::stoi(word));
    }
    return extents;
}

} // namespace

std::optional<DesktopFrame> ReadDesktopFrame(const XDisplay& display, const std::string& window)
{
    const std::string client = display.shell("xwininfo -id " + window);
    if (client.find("Map State: IsViewable") == std::string::npos)
        return std::nullopt;
    const auto x = field(client, "Absolute upper-left X:");
    const auto y = field(client, "Absolute upper-left Y:");
    const auto width = field(client, "Width:");
    const auto height = field(client, "Height:");
    if (!x || !y || !width || !height)
        return std::nullopt;
    DesktopFrame frame { *x, *y, *width, *height, *width, *height, 0 };
    const std::vector<int> extents = frameExtents(display, window);
    if (extents.size() == 4) {
        frame.x -= extents[0];
        frame.y -= extents[2];
        frame.width += extents[0] + extents[1];
        frame.height += extents[2] + extents[3];
        frame.titleHeight = extents[2];
        return frame;
    }
    const std::string top = topLevelOf(display, window);
    const std::string outer = top.empty() ? std::string() : display.shell("xwininfo -id " + top);
    const auto outerX = field(outer, "Absolute upper-left X:");
    const auto outerY = field(outer, "Absolute upper-left Y:");
    const auto outerWidth = field(outer, "Width:");
    const auto outerHeight = field(outer, "Height:");
    const auto border = field(outer, "Border width:");
    if (!outerX || !outerY || !outerWidth || !outerHeight || !border)
        return std::nullopt;
    frame.x = *outerX;
    frame.y = *outerY;
    frame.width = *outerWidth + 2 * *border;
    frame.height = *outerHeight + 2 * *border;
    return frame;
}

std::string CornerText(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

std::string CornerText(const std::optional<DesktopFrame>& frame)
{
    return frame ? CornerText(frame->x, frame->y) : std::string("<not shown>");
}
