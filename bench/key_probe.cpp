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

#include "XProbe.h"

namespace {

constexpr xcb_keysym_t kZ = 0x7a;
constexpr xcb_keysym_t kBackSpace = 0xff08;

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
    const xcb_window_t window = x.ok() ? x.findWindowOf(pid, clickX, clickY) : xcb_window_t { XCB_WINDOW_NONE };
    if (window == XCB_WINDOW_NONE)
        return 1;
    x.click(window, clickX, clickY);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const std::size_t slash = path.find_last_of('/');
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, path.substr(0, slash).c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    const std::string name = path.substr(slash + 1);
    const xcb_keycode_t keys[] = { x.keycode(kZ), x.keycode(kBackSpace) };
    for (int round = 0; round < rounds; ++round) {
        // What the file saw before the key is not the key's: a program may
        // write or open it more than once a change, or put it on the disk
        // later (under Wine, flushing a file takes a handle for writing).
        alignas(inotify_event) char pending[4096];
        while (::read(watch, pending, sizeof pending) > 0) { }
        const xcb_keycode_t key = keys[round % 2];
        const auto pressed = Clock::now();
        x.fake(XCB_KEY_PRESS, key);
        x.fake(XCB_KEY_RELEASE, key);
        if (!waitForFile(watch, name))
            return 1;
        std::printf("%.1f\n", MillisecondsBetween(pressed, Clock::now()) * 1000.0);
        // Let the program go idle again, as between a user's keys.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return 0;
}
