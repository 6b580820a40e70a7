// Starts a program on the current X display (no window manager) and reports
// the milliseconds until its first top-level window stands on the screen in
// its final place and size: the palette is first mapped outside the screen,
// then moved and sized once its start-up is done, so the last change of the
// window's geometry counts. Then it ends the program with SIGTERM and reports
// its peak memory. With --until-exit it reports the time until the program
// ends by itself instead (a second copy).
// Usage: startup_probe [--until-exit] PROGRAM
// Output: one line "<milliseconds> <peak resident KiB>".

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;
// A window that has not changed for this long has reached its place.
constexpr auto kSettled = std::chrono::milliseconds(250);

bool onScreen(xcb_connection_t* c, xcb_window_t window, const xcb_screen_t* screen)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const bool inside = geometry && geometry->x < screen->width_in_pixels && geometry->y < screen->height_in_pixels;
    std::free(geometry);
    return inside;
}

// The time of the window's last change on the screen, once it has settled.
bool waitForPlaced(
    xcb_connection_t* c, const xcb_screen_t* screen, Clock::time_point deadline, Clock::time_point& placed)
{
    pollfd descriptor { xcb_get_file_descriptor(c), POLLIN, 0 };
    xcb_window_t mapped = XCB_WINDOW_NONE;
    bool seen = false;
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const auto now = Clock::now();
            const auto type = event->response_type & 0x7F;
            if (type == XCB_MAP_NOTIFY && !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect)
                mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            const bool changed = type == XCB_MAP_NOTIFY
                || (type == XCB_CONFIGURE_NOTIFY
                    && reinterpret_cast<xcb_configure_notify_event_t*>(event)->window == mapped);
            std::free(event);
            if (mapped != XCB_WINDOW_NONE && changed && onScreen(c, mapped, screen)) {
                seen = true;
                placed = now;
            }
        }
        if (seen && Clock::now() - placed > kSettled)
            return true;
        ::poll(&descriptor, 1, 5);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const bool untilExit = argc > 2 && std::strcmp(argv[1], "--until-exit") == 0;
    char* program = argv[argc - 1];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (argc < 2 || xcb_connection_has_error(c))
        return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage {};
    auto end = Clock::now();
    if (untilExit) {
        ::wait4(child, &status, 0, &usage);
        end = Clock::now();
    } else {
        if (!waitForPlaced(c, screen, start + std::chrono::seconds(20), end))
            return 1;
        ::kill(child, SIGTERM);
        ::wait4(child, &status, 0, &usage);
    }
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("%.2f %ld\n", ms, usage.ru_maxrss);
    return 0;
}
