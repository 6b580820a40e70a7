// A busy desktop for the benchmarks: maps the given number of ordinary
// top-level windows, each with a title, and keeps them until it is ended.
// Prints "ready" once the window system has mapped them all.
// Usage: desktop_windows COUNT

#include <cstdio>
#include <cstdlib>
#include <string>

#include <xcb/xcb.h>

int main(int argc, char** argv)
{
    const int count = argc == 2 ? std::atoi(argv[1]) : 0;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (count <= 0 || xcb_connection_has_error(c))
        return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    for (int i = 0; i < count; ++i) {
        const xcb_window_t window = xcb_generate_id(c);
        const uint32_t values[] = { screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY };
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<int16_t>(20 + 15 * i),
            static_cast<int16_t>(20 + 10 * i), 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
            XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const std::string title = "window " + std::to_string(i);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
            static_cast<uint32_t>(title.size()), title.data());
        xcb_map_window(c, window);
    }
    xcb_flush(c);
    int mapped = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && ++mapped == count) {
            std::puts("ready");
            std::fflush(stdout);
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
