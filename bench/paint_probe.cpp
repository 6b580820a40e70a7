// Starts a program on the current X display and reports the milliseconds
// from its start until its window's first paint in place: the first moment
// at which the window stands at its final place and size and shows the
// expected colour at a given pixel (read back from the screen after each
// damage the X server reports). Then it reads the program's peak memory,
// before closing it with SIGTERM, so the save at close is not counted.
// With --until-exit it reports the time until the program ends by itself
// (a second copy) and its peak memory from the kernel. With --alt KEY PID it
// starts nothing: it clicks the running program's window, presses Alt+KEY
// through the X server (XTest) and times the first paint in place of the
// next window the program maps (the settings dialog). --core N pins the
// program it starts to that core, so that the probe can run on another.
// Usage: paint_probe [--until-exit | --alt KEY PID] [--pixel X,Y,RRGGBB] [--core N] [PROGRAM]
// Output: one line "<milliseconds> <peak resident KiB>".

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>

#include "XProbe.h"

namespace {

// A window that has not moved, resized or changed for this long stands in its place.
constexpr auto kSettled = std::chrono::milliseconds(300);
constexpr auto kLimit = std::chrono::seconds(20);

struct Expected {
    int x = 150;
    int y = 3;
    std::uint32_t rgb = 0xA6CAF0; // the palette's header colour
};

class Watch {
public:
    Watch(XConnection& x, pid_t pid, const Expected& expected, xcb_window_t except = XCB_WINDOW_NONE)
        : m_x(x)
        , m_pid(pid)
        , m_expected(expected)
        , m_except(except)
    {
    }

    void handle(const xcb_generic_event_t* event, Clock::time_point now);
    bool painted() const { return m_painted; }
    Clock::time_point lastChange() const { return m_lastChange; }
    Clock::time_point paintedAt() const { return m_paintedAt; }
    void checkPixel(Clock::time_point now);

private:
    void adopt(xcb_window_t top, Clock::time_point now);
    bool moved();

    XConnection& m_x;
    pid_t m_pid;
    Expected m_expected;
    xcb_window_t m_except;
    xcb_window_t m_top = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    int m_left = 0;
    int m_topY = 0;
    Clock::time_point m_lastChange {};
    Clock::time_point m_paintedAt {};
    bool m_painted = false;
};

void Watch::adopt(xcb_window_t top, Clock::time_point now)
{
    if (m_window != XCB_WINDOW_NONE)
        return;
    const xcb_window_t window = m_x.windowOf(top, m_pid, m_expected.x, m_expected.y);
    if (window == XCB_WINDOW_NONE || window == m_except)
        return;
    m_top = top;
    m_window = window;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_x.get(), window, XCB_CW_EVENT_MASK, &mask);
    const xcb_damage_damage_t damage = xcb_generate_id(m_x.get());
    xcb_damage_create(m_x.get(), damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    m_x.rootPosition(window, m_left, m_topY);
    m_lastChange = now;
    checkPixel(now);
}

bool Watch::moved()
{
    int left = 0;
    int top = 0;
    if (!m_x.rootPosition(m_window, left, top) || (left == m_left && top == m_topY))
        return false;
    m_left = left;
    m_topY = top;
    return true;
}

void Watch::checkPixel(Clock::time_point now)
{
    std::uint32_t rgb = 0;
    const bool shows = m_x.pixel(m_window, m_expected.x, m_expected.y, rgb) && rgb == m_expected.rgb;
    if (shows && !m_painted) {
        m_painted = true;
        m_paintedAt = now;
    } else if (!shows) {
        m_painted = false;
    }
}

void Watch::handle(const xcb_generic_event_t* event, Clock::time_point now)
{
    const auto type = event->response_type & 0x7F;
    if (type == XCB_MAP_NOTIFY) {
        adopt(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window, now);
        return;
    }
    if (m_window == XCB_WINDOW_NONE)
        return;
    if (type == XCB_CONFIGURE_NOTIFY) {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if ((configure->window == m_top || configure->window == m_window) && moved())
            m_lastChange = now;
        if (configure->window == m_window)
            m_lastChange = now; // a resize too
        checkPixel(now);
        return;
    }
    checkPixel(now); // a damage: the window's contents changed
}

// Starts the program, on the given core if there is one.
pid_t startProgram(char* program, int core)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (core >= 0) {
            cpu_set_t cores;
            CPU_ZERO(&cores);
            CPU_SET(static_cast<std::size_t>(core), &cores);
            ::sched_setaffinity(0, sizeof cores, &cores);
        }
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

int untilExit(char* program, int core)
{
    const auto start = Clock::now();
    const pid_t child = startProgram(program, core);
    int status = 0;
    rusage usage {};
    ::wait4(child, &status, 0, &usage);
    std::printf("%.2f %ld\n", MillisecondsBetween(start, Clock::now()), usage.ru_maxrss);
    return 0;
}

// Watches the root's children and the damage of the watched window.
bool watchRoot(XConnection& x, uint8_t& damageEvent)
{
    const auto version = xcb_damage_query_version_reply(x.get(), xcb_damage_query_version(x.get(), 1, 1), nullptr);
    if (!version)
        return false;
    std::free(version);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.get(), x.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x.get());
    damageEvent = xcb_get_extension_data(x.get(), &xcb_damage_id)->first_event;
    return true;
}

// The time from start to the watched window's first paint in place, once it
// has settled, or a negative number.
double untilSettled(XConnection& x, Watch& watch, uint8_t damageEvent, Clock::time_point start)
{
    pollfd descriptor { xcb_get_file_descriptor(x.get()), POLLIN, 0 };
    while (Clock::now() - start < kLimit) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.get())) {
            const auto now = Clock::now();
            if ((event->response_type & 0x7F) == damageEvent) {
                const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                xcb_damage_subtract(x.get(), damage->damage, XCB_NONE, XCB_NONE);
            }
            watch.handle(event, now);
            std::free(event);
        }
        xcb_flush(x.get());
        const auto inPlace = std::max(watch.lastChange(), watch.paintedAt());
        if (watch.painted() && Clock::now() - inPlace > kSettled)
            return MillisecondsBetween(start, inPlace);
        ::poll(&descriptor, 1, 5);
    }
    return -1;
}

int untilPainted(char* program, int core, const Expected& expected)
{
    XConnection x;
    uint8_t damageEvent = 0;
    if (!x.ok() || !watchRoot(x, damageEvent))
        return 2;
    const auto start = Clock::now();
    const pid_t child = startProgram(program, core);
    Watch watch(x, child, expected);
    const double ms = untilSettled(x, watch, damageEvent, start);
    const long peak = PeakKib(child);
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (ms < 0)
        return 1;
    std::printf("%.2f %ld\n", ms, peak);
    return 0;
}

int afterAltKey(char key, pid_t pid, const Expected& expected)
{
    XConnection x;
    uint8_t damageEvent = 0;
    if (!x.ok() || !watchRoot(x, damageEvent))
        return 2;
    const xcb_window_t shown = x.findWindowOf(pid);
    const xcb_keycode_t alt = x.keycode(0xffe9); // Alt_L
    const xcb_keycode_t code = x.keycode(static_cast<xcb_keysym_t>(key));
    if (shown == XCB_WINDOW_NONE || !alt || !code)
        return 1;
    x.click(shown, 150, 3); // a header label: it takes the window's focus and nothing else
    // The first key a program gets loads its compose table, and the first
    // fake key makes the server switch keyboards: a user's first Alt+S
    // rarely is their first key, so both happen before the clock starts.
    const xcb_keycode_t right = x.keycode(0xff53); // Right: moves the caret, changes nothing
    x.fake(XCB_KEY_PRESS, right);
    x.fake(XCB_KEY_RELEASE, right);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    while (xcb_generic_event_t* event = xcb_poll_for_event(x.get()))
        std::free(event);
    Watch watch(x, pid, expected, shown);
    const auto start = Clock::now();
    x.fake(XCB_KEY_PRESS, alt);
    x.fake(XCB_KEY_PRESS, code);
    x.fake(XCB_KEY_RELEASE, code);
    x.fake(XCB_KEY_RELEASE, alt);
    const double ms = untilSettled(x, watch, damageEvent, start);
    if (ms < 0)
        return 1;
    std::printf("%.2f %ld\n", ms, PeakKib(pid));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Expected expected;
    bool exitOnly = false;
    char altKey = 0;
    pid_t attached = 0;
    int core = -1;
    char* program = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--until-exit") == 0) {
            exitOnly = true;
        } else if (std::strcmp(argv[i], "--alt") == 0 && i + 2 < argc) {
            altKey = argv[++i][0];
            attached = static_cast<pid_t>(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--core") == 0 && i + 1 < argc) {
            core = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--pixel") == 0 && i + 1 < argc) {
            unsigned rgb = 0;
            if (std::sscanf(argv[++i], "%d,%d,%x", &expected.x, &expected.y, &rgb) != 3)
                return 2;
            expected.rgb = rgb;
        } else {
            program = argv[i];
        }
    }
    if (altKey)
        return afterAltKey(altKey, attached, expected);
    if (!program)
        return 2;
    return exitOnly ? untilExit(program, core) : untilPainted(program, core, expected);
}
