// The floor of a value change: a bare X client that maps one window and, on
// every key press, writes the same bytes the palette writes, the same way:
// to a new temporary beside the file, renamed into its place (as the
// palette replaces the exchange file), or with --in-place opened, written
// and closed where it is. --flush-ms N puts the temporary's data on the disk
// before the rename when the last such flush is N milliseconds old or more,
// for a palette that does so too. key_probe measures it exactly as it
// measures the palette.
// Usage: key_floor [--in-place] [--flush-ms N] FILE   (the bytes are the file's content at start)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    bool inPlace = false;
    std::optional<std::chrono::milliseconds> flushEvery;
    std::string path;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--in-place") == 0)
            options.inPlace = true;
        else if (std::strcmp(argv[i], "--flush-ms") == 0 && i + 1 < argc)
            options.flushEvery = std::chrono::milliseconds(std::atoi(argv[++i]));
        else
            options.path = argv[i];
    }
    return !options.path.empty();
}

void writeAll(int fd, const std::string& bytes)
{
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
}

class Writer {
public:
    Writer(const Options& options, std::string bytes)
        : m_options(options)
        , m_bytes(std::move(bytes))
        , m_temporary(options.path.substr(0, options.path.find_last_of('/') + 1) + ".k731-floor000.tmp")
    {
    }

    void write()
    {
        if (m_options.inPlace) {
            const int fd = ::open(m_options.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd >= 0) {
                writeAll(fd, m_bytes);
                ::close(fd);
            }
            return;
        }
        const int fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        writeAll(fd, m_bytes);
        flushIfDue(fd);
        ::close(fd);
        ::rename(m_temporary.c_str(), m_options.path.c_str());
    }

private:
    void flushIfDue(int fd)
    {
        if (!m_options.flushEvery)
            return;
        const auto now = Clock::now();
        if (m_lastFlush && now - *m_lastFlush < *m_options.flushEvery)
            return;
        ::fdatasync(fd);
        m_lastFlush = now;
    }

    const Options& m_options;
    std::string m_bytes;
    std::string m_temporary;
    std::optional<Clock::time_point> m_lastFlush;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options))
        return 2;
    std::ifstream in(options.path, std::ios::binary);
    Writer writer(options, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = { screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 196, 104, 272, 41, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char* atomName = "_NET_WM_PID";
    auto* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(atomName)), atomName), nullptr);
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    if (atom)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL, 32, 1, &pid);
    std::free(atom);
    xcb_map_window(c, window);
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_KEY_PRESS)
            writer.write();
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
