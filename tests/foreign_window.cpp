// A stand-in for another program's window: a top-level window with a given
// title, mapped or not, owned or not. It lives until it is killed.
// Usage: foreign_window TITLE [hidden] [owned]

#include <cstring>
#include <string>

#include <unistd.h>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : 0;
    free(reply);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string title = argv[1];
    bool hidden = false;
    bool owned = false;
    for (int i = 2; i < argc; ++i) {
        hidden |= std::string(argv[i]) == "hidden";
        owned |= std::string(argv[i]) == "owned";
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const auto make = [&] {
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 120, 40, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        return window;
    };
    const xcb_window_t window = make();
    const auto length = static_cast<uint32_t>(title.size());
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8, length, title.data());
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, atom(c, "UTF8_STRING"), 8, length, title.data());
    if (owned) {
        const xcb_window_t owner = make();
        xcb_change_property(
            c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    }
    if (!hidden)
        xcb_map_window(c, window);
    xcb_flush(c);
    // Tell the test the window is in place, then wait to be killed.
    xcb_get_input_focus_reply_t* sync = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    free(sync);
    write(STDOUT_FILENO, "ready\n", 6);
    pause();
    return 0;
}
