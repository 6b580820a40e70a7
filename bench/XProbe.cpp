#include "XProbe.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include <xcb/xtest.h>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t window)
{
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return { first, first + xcb_query_tree_children_length(tree.get()) };
}

} // namespace

double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

XConnection::XConnection()
    : m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection))
        return;
    m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_netWmPid = atom("_NET_WM_PID");
}

XConnection::~XConnection()
{
    xcb_disconnect(m_connection);
}

xcb_atom_t XConnection::atom(const char* name) const
{
    const auto length = static_cast<uint16_t>(std::char_traits<char>::length(name));
    const auto answer
        = reply(xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, length, name), nullptr));
    return answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool XConnection::hasPid(xcb_window_t window, pid_t pid) const
{
    const auto answer = reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    return answer && answer->format == 32 && xcb_get_property_value_length(answer.get()) == 4
        && *static_cast<const uint32_t*>(xcb_get_property_value(answer.get())) == static_cast<uint32_t>(pid);
}

bool XConnection::viewable(xcb_window_t window) const
{
    const auto attributes = reply(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool XConnection::holds(xcb_window_t window, int x, int y) const
{
    const auto geometry = reply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    return geometry && x < geometry->width && y < geometry->height;
}

bool XConnection::isWindowOf(xcb_window_t window, pid_t pid, int x, int y) const
{
    return hasPid(window, pid) && viewable(window) && holds(window, x, y);
}

xcb_window_t XConnection::windowOf(xcb_window_t top, pid_t pid, int x, int y) const
{
    if (isWindowOf(top, pid, x, y))
        return top;
    for (xcb_window_t child : children(m_connection, top)) {
        if (isWindowOf(child, pid, x, y))
            return child;
        for (xcb_window_t grandchild : children(m_connection, child)) {
            if (isWindowOf(grandchild, pid, x, y))
                return grandchild;
        }
    }
    return XCB_WINDOW_NONE;
}

xcb_window_t XConnection::findWindowOf(pid_t pid, int x, int y) const
{
    for (xcb_window_t top : children(m_connection, root())) {
        if (const xcb_window_t window = windowOf(top, pid, x, y); window != XCB_WINDOW_NONE)
            return window;
    }
    return XCB_WINDOW_NONE;
}

bool XConnection::rootPosition(xcb_window_t window, int& x, int& y) const
{
    const auto answer = reply(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, root(), 0, 0), nullptr));
    if (!answer)
        return false;
    x = answer->dst_x;
    y = answer->dst_y;
    return true;
}

bool XConnection::pixel(xcb_window_t window, int x, int y, std::uint32_t& rgb) const
{
    const auto image = reply(xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x), static_cast<int16_t>(y),
            1, 1, ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 3)
        return false;
    const uint8_t* data = xcb_get_image_data(image.get());
    rgb = (std::uint32_t { data[2] } << 16) | (std::uint32_t { data[1] } << 8) | data[0];
    return true;
}

xcb_keycode_t XConnection::keycode(xcb_keysym_t keysym) const
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const auto mapping = reply(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int level = 0; level < perKey; ++level) {
            if (syms[code * perKey + level] == keysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode + code);
        }
    }
    return 0;
}

void XConnection::fake(uint8_t type, uint8_t detail, int16_t rootX, int16_t rootY) const
{
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, root(), rootX, rootY, 0);
    xcb_flush(m_connection);
}

void XConnection::click(xcb_window_t window, int x, int y) const
{
    int left = 0;
    int top = 0;
    if (!rootPosition(window, left, top))
        return;
    fake(XCB_MOTION_NOTIFY, 0, static_cast<int16_t>(left + x), static_cast<int16_t>(top + y));
    fake(XCB_BUTTON_PRESS, 1);
    fake(XCB_BUTTON_RELEASE, 1);
}

long PeakKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}
