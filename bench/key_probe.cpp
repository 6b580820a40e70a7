// Measures a value change end to end, as a user makes it: a real key press
// through the X server (XTest) into the window of a running program, until
// the file that the key changes has been written (inotify: replaced by a
// rename or closed after writing). Clicks into the window first, at the
// given point, so that the key reaches the field there. Keys alternate
// between "z" and BackSpace, so that every key changes the text.
// Usage: key_probe PID FILE X,Y ROUNDS
// Output: one line per key, the microseconds from press to file.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include "XProbe.h"

namespace {

constexpr xcb_keysym_t kZ = 0x7a;
constexpr xcb_keysym_t kBackSpace = 0xff08;

xcb_keycode_t keycodeOf(const XConnection& x, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(x.get());
    const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    auto* mapping = xcb_get_keyboard_mapping_reply(
        x.get(), xcb_get_keyboard_mapping(x.get(), setup->min_keycode, count), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && !found; ++code) {
        for (int level = 0; level < mapping->keysyms_per_keycode; ++level) {
            if (syms[code * mapping->keysyms_per_keycode + level] == keysym) {
                found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
                break;
            }
        }
    }
    std::free(mapping);
    return found;
}

void fake(const XConnection& x, uint8_t type, uint8_t detail, int16_t rootX = 0, int16_t rootY = 0)
{
    xcb_test_fake_input(x.get(), type, detail, XCB_CURRENT_TIME, x.root(), rootX, rootY, 0);
    xcb_flush(x.get());
}

// Waits for the file to be written or replaced; false after a second.
bool waitForFile(int watch, const std::string& name)
{
    alignas(inotify_event) char buffer[4096];
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    pollfd descriptor { watch, POLLIN, 0 };
    while (Clock::now() < deadline) {
        if (::poll(&descriptor, 1, 50) <= 0)
            continue;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name == event->name)
                return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const auto pid = static_cast<pid_t>(std::atoi(argv[1]));
    const std::string path = argv[2];
    int clickX = 0;
    int clickY = 0;
    if (std::sscanf(argv[3], "%d,%d", &clickX, &clickY) != 2)
        return 2;
    const int rounds = std::atoi(argv[4]);
    XConnection x;
    const xcb_window_t window = x.ok() ? x.findWindowOf(pid) : xcb_window_t { XCB_WINDOW_NONE };
    int left = 0;
    int top = 0;
    if (window == XCB_WINDOW_NONE || !x.rootPosition(window, left, top))
        return 1;
    fake(x, XCB_MOTION_NOTIFY, 0, static_cast<int16_t>(left + clickX), static_cast<int16_t>(top + clickY));
    fake(x, XCB_BUTTON_PRESS, 1);
    fake(x, XCB_BUTTON_RELEASE, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const std::size_t slash = path.find_last_of('/');
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, path.substr(0, slash).c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    const std::string name = path.substr(slash + 1);
    const xcb_keycode_t keys[] = { keycodeOf(x, kZ), keycodeOf(x, kBackSpace) };
    for (int round = 0; round < rounds; ++round) {
        const xcb_keycode_t key = keys[round % 2];
        const auto pressed = Clock::now();
        fake(x, XCB_KEY_PRESS, key);
        fake(x, XCB_KEY_RELEASE, key);
        if (!waitForFile(watch, name))
            return 1;
        std::printf("%.1f\n", MillisecondsBetween(pressed, Clock::now()) * 1000.0);
        // Let the program go idle again, as between a user's keys.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return 0;
}
