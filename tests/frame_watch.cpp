// Watches, from outside, the windows that appear on the desktop: the
// top-level windows (a window manager's frames, or the clients themselves
// without one), through the root window's substructure events. It prints
// one line when such a window is mapped, with its place and size, one line
// each time a mapped one changes place or size, and one when it goes away:
//   map ID X Y WIDTH HEIGHT
//   change ID X Y WIDTH HEIGHT
//   gone ID
// After "ready" every event is seen. It runs until it is killed.
// Usage: frame_watch

#include <cstdio>
#include <cstdlib>
#include <map>

#include <xcb/xcb.h>

namespace {

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Geometry&) const = default;
};

struct Window {
    Geometry geometry;
    bool known = false; // the geometry comes from an event since "ready"
    bool mapped = false;
};

void print(const char* what, xcb_window_t id, const Geometry& g)
{
    std::printf("%s 0x%x %d %d %d %d\n", what, id, g.x, g.y, g.width, g.height);
    std::fflush(stdout);
}

Geometry geometryOf(xcb_connection_t* c, xcb_window_t window)
{
    Geometry geometry;
    if (xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)) {
        geometry = { reply->x, reply->y, reply->width, reply->height };
        std::free(reply);
    }
    return geometry;
}

class Watch {
public:
    explicit Watch(xcb_connection_t* c)
        : m_connection(c)
    {
    }

    void handle(const xcb_generic_event_t& event)
    {
        switch (event.response_type & 0x7F) {
        case XCB_CREATE_NOTIFY: {
            const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            m_windows[e.window] = { { e.x, e.y, e.width, e.height }, true };
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
            if (e.event != e.window)
                configured(e.window, { e.x, e.y, e.width, e.height });
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto& e = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
            if (e.parent == e.event)
                m_windows[e.window] = { geometryOf(m_connection, e.window), true };
            else
                gone(e.window);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
            Window& window = m_windows[e.window];
            if (!window.known)
                window = { geometryOf(m_connection, e.window), true };
            window.mapped = true;
            print("map", e.window, window.geometry);
            break;
        }
        case XCB_UNMAP_NOTIFY:
            gone(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window);
            break;
        case XCB_DESTROY_NOTIFY:
            gone(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
            break;
        default:
            break;
        }
    }

private:
    void configured(xcb_window_t id, const Geometry& geometry)
    {
        Window& window = m_windows[id];
        if (window.mapped && !(window.geometry == geometry))
            print("change", id, geometry);
        window.geometry = geometry;
        window.known = true;
    }

    void gone(xcb_window_t id)
    {
        const auto found = m_windows.find(id);
        if (found == m_windows.end())
            return;
        if (found->second.mapped) {
            std::printf("gone 0x%x\n", id);
            std::fflush(stdout);
        }
        m_windows.erase(found);
    }

    xcb_connection_t* m_connection;
    std::map<xcb_window_t, Window> m_windows;
};

} // namespace

int main()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // Only windows that appear from now on are watched.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);
    Watch watch(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        watch.handle(*event);
        std::free(event);
    }
    return 0;
}
