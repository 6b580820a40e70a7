// A stand-in for another program's window: a top-level window with a given
// title, mapped or not, owned or not. It lives until it is killed. The title
// is set as _NET_WM_NAME and WM_NAME in UTF-8, or only as a legacy WM_NAME:
// in COMPOUND_TEXT, in UTF-8, or as STRING holding the title's bytes as given.
// Usage: foreign_window TITLE [hidden] [owned] [compound|legacy-utf8|string]

#include <cstring>
#include <string>

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

void setName(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, const std::string& bytes)
{
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, window, name, type, 8, static_cast<uint32_t>(bytes.size()), bytes.data());
}

// The encoding Xlib itself makes of the title, as older toolkits set it.
void setCompoundName(Display* display, xcb_window_t window, const std::string& title)
{
    char* list[] = { const_cast<char*>(title.c_str()) };
    XTextProperty property {};
    if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &property) != Success)
        return;
    XSetWMName(display, window, &property);
    XFree(property.value);
    XFlush(display);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string title = argv[1];
    bool hidden = false;
    bool owned = false;
    std::string encoding = "utf8";
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        hidden |= option == "hidden";
        owned |= option == "owned";
        if (option == "compound" || option == "legacy-utf8" || option == "string")
            encoding = option;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    xcb_connection_t* c = XGetXCBConnection(display);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const auto make = [&] {
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 120, 40, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        return window;
    };
    const xcb_window_t window = make();
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    if (encoding == "utf8") {
        setName(c, window, atom(c, "_NET_WM_NAME"), utf8, title);
        setName(c, window, XCB_ATOM_WM_NAME, utf8, title);
    } else if (encoding == "legacy-utf8") {
        setName(c, window, XCB_ATOM_WM_NAME, utf8, title);
    } else if (encoding == "string") {
        setName(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
    } else {
        xcb_flush(c);
        setCompoundName(display, window, title);
    }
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
