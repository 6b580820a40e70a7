#include "Clipboard.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <xcb/xcb.h>

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
struct ReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, ReplyFree>;

const std::string kNoCopy = "<no copy>";

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

xcb_window_t owner(xcb_connection_t* c, xcb_atom_t selection)
{
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reply ? reply->owner : xcb_window_t { XCB_WINDOW_NONE };
}

} // namespace

std::string CopiedText(const std::string& display, const std::function<void()>& copy)
{
    using namespace std::chrono_literals;
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(display.c_str(), nullptr));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return kNoCopy;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t property = atom(c, "K731_COPIED");
    // Taken first, so that an answer can only come from the copy that follows.
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    if (owner(c, clipboard) != window)
        return kNoCopy;
    copy();
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (owner(c, clipboard) == window) {
        if (std::chrono::steady_clock::now() > deadline)
            return kNoCopy;
        std::this_thread::sleep_for(5ms);
    }
    xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    while (std::chrono::steady_clock::now() < deadline) {
        const Reply<xcb_generic_event_t> event(xcb_poll_for_event(c));
        if (!event) {
            std::this_thread::sleep_for(2ms);
            continue;
        }
        if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY)
            continue;
        if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property == XCB_ATOM_NONE)
            return kNoCopy;
        const Reply<xcb_get_property_reply_t> value(xcb_get_property_reply(
            c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16), nullptr));
        if (!value)
            return kNoCopy;
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(value.get()));
        return { bytes, static_cast<std::size_t>(xcb_get_property_value_length(value.get())) };
    }
    return kNoCopy;
}
