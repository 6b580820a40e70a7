#include "WindowFrame.h"

#include <algorithm>
#include <array>

#include "XConnection.h"

namespace platform {

namespace {

using x11::Connection;
using x11::KnownAtom;

// WM_NORMAL_HINTS: the flag that a gravity is given, and where it stands.
constexpr std::uint32_t kGravityGiven = 1U << 9;
constexpr std::size_t kGravityField = 17;
// WM_STATE of a window its manager shows.
constexpr std::uint32_t kNormalState = 1;

bool supportedByManager(KnownAtom feature)
{
    if (!x11::WindowManagerNamesItself())
        return false;
    const auto supported
        = x11::Property(Connection().root(), Connection().atom(KnownAtom::NetSupported), XCB_ATOM_ATOM, 4096);
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(supported.get())) / sizeof(xcb_atom_t);
    return std::find(atoms, atoms + count, Connection().atom(feature)) != atoms + count;
}

bool readExtents(const xcb_get_property_reply_t* answer, FrameExtents& extents)
{
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer) < 16)
        return false;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(answer));
    extents = { static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
        static_cast<int>(values[3]) };
    return true;
}

void watchProperties(xcb_window_t window, bool watch)
{
    const uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(Connection().get(), window, XCB_CW_EVENT_MASK, &mask);
}

void sendFrameRequest(xcb_window_t window)
{
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = Connection().atom(KnownAtom::NetRequestFrameExtents);
    xcb_send_event(Connection().get(), 0, Connection().root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&request));
}

// Waits until the server has carried out every request sent so far.
void sync()
{
    x11::Take(xcb_get_input_focus_reply(Connection().get(), xcb_get_input_focus(Connection().get()), nullptr));
}

template <typename Reply> Reply replyOf(Reply answer, xcb_generic_error_t* error)
{
    std::free(error);
    return answer;
}

// The gravity by which the window manager reads the window's position: the
// corner of the frame (north-west, the default) or the client's own (static).
std::uint32_t gravityOf(xcb_window_t window)
{
    const auto hints = x11::Property(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18);
    const std::uint32_t northWest = XCB_GRAVITY_NORTH_WEST;
    if (!hints || hints->format != 32
        || static_cast<std::size_t>(xcb_get_property_value_length(hints.get())) < (kGravityField + 1) * 4)
        return northWest;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
    return (values[0] & kGravityGiven) ? values[kGravityField] : northWest;
}

// The child of the root that holds the window: the frame a reparenting
// manager put it in, or the window itself.
xcb_window_t topLevelOf(xcb_window_t window)
{
    xcb_connection_t* c = Connection().get();
    for (;;) {
        const auto tree = x11::TreeReply(xcb_query_tree(c, window));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

// An X window's place is its border's outer corner; the size here is the
// outside's, border included, or the inside's.
std::optional<ScreenRect> geometryOf(xcb_window_t window, bool withBorder)
{
    xcb_connection_t* c = Connection().get();
    xcb_generic_error_t* error = nullptr;
    const auto geometry = replyOf(x11::Take(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), &error)), error);
    if (!geometry)
        return std::nullopt;
    const int border = withBorder ? 2 * geometry->border_width : 0;
    return ScreenRect { geometry->x, geometry->y, geometry->width + border, geometry->height + border };
}

// Where nobody names the extents: the outermost window around the client.
// A border that a manager gives the client itself, where nothing reparents
// it, lies within the window's own place, and takes no part in placing it.
std::optional<ShownFrame> outerFrame(xcb_window_t window, ScreenPoint origin)
{
    const xcb_window_t frameWindow = topLevelOf(window);
    const auto client = geometryOf(window, false);
    const auto outer = frameWindow == XCB_WINDOW_NONE ? std::nullopt : geometryOf(frameWindow, true);
    if (!client || !outer)
        return std::nullopt;
    if (frameWindow == window)
        return ShownFrame { { outer->left, outer->top }, {} };
    const int left = origin.x - outer->left;
    const int top = origin.y - outer->top;
    return ShownFrame { { outer->left, outer->top },
        { left, outer->width - client->width - left, top, outer->height - client->height - top } };
}

} // namespace

std::optional<FrameExtents> RequestFrameExtents(WindowHandle window, std::chrono::milliseconds limit)
{
    if (!Connection().ok())
        return std::nullopt;
    FrameExtents extents;
    if (!supportedByManager(KnownAtom::NetRequestFrameExtents))
        return extents;
    const auto x = static_cast<xcb_window_t>(window);
    const xcb_atom_t name = Connection().atom(KnownAtom::NetFrameExtents);
    // The event mask is this connection's own; the toolkit's stays as it was.
    watchProperties(x, true);
    sendFrameRequest(x);
    const bool answered = Connection().waitForEvent(
        [&](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return change.window == x && change.atom == name;
        },
        limit);
    watchProperties(x, false);
    if (!answered || !readExtents(x11::Property(x, name, XCB_ATOM_CARDINAL, 4).get(), extents))
        extents = {};
    return extents;
}

std::optional<ScreenRect> ClientArea(WindowHandle window)
{
    if (!Connection().ok())
        return std::nullopt;
    xcb_connection_t* c = Connection().get();
    const auto x = static_cast<xcb_window_t>(window);
    const auto size = geometryOf(x, false);
    xcb_generic_error_t* error = nullptr;
    const auto origin = replyOf(x11::Take(xcb_translate_coordinates_reply(
                                    c, xcb_translate_coordinates(c, x, Connection().root(), 0, 0), &error)),
        error);
    if (!size || !origin)
        return std::nullopt;
    return ScreenRect { origin->dst_x, origin->dst_y, size->width, size->height };
}

// The window is moved in the window system itself, so that it stands on
// the very pixel whatever scale the toolkit draws at; the toolkit maps it
// as it stands. With north-west gravity the manager puts the frame's corner
// where the window is asked to stand, with static gravity the client.
void PlaceFrame(WindowHandle window, ScreenPoint corner, const FrameExtents& extents)
{
    if (!Connection().ok())
        return;
    const auto x = static_cast<xcb_window_t>(window);
    const bool aroundClient = gravityOf(x) == XCB_GRAVITY_STATIC;
    const std::array<std::int32_t, 2> origin
        = { corner.x + (aroundClient ? extents.left : 0), corner.y + (aroundClient ? extents.top : 0) };
    xcb_configure_window(Connection().get(), x, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
        reinterpret_cast<const std::uint32_t*>(origin.data()));
    sync();
}

// A manager has taken the window in once the window is viewable and bears
// the state the manager gives it, and the frame's extents where the manager
// names them; the corner is then the client's origin less the extents.
std::optional<ShownFrame> ShownFrameOf(WindowHandle window)
{
    if (!Connection().ok())
        return std::nullopt;
    xcb_connection_t* c = Connection().get();
    const auto x = static_cast<xcb_window_t>(window);
    const auto attributesCookie = xcb_get_window_attributes(c, x);
    const auto rootCookie = xcb_get_window_attributes(c, Connection().root());
    const auto stateCookie
        = xcb_get_property(c, 0, x, Connection().atom(KnownAtom::WmState), XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
    const auto extentsCookie
        = xcb_get_property(c, 0, x, Connection().atom(KnownAtom::NetFrameExtents), XCB_ATOM_CARDINAL, 0, 4);
    const auto originCookie = xcb_translate_coordinates(c, x, Connection().root(), 0, 0);
    xcb_generic_error_t* error = nullptr;
    const auto attributes = replyOf(x11::Take(xcb_get_window_attributes_reply(c, attributesCookie, &error)), error);
    error = nullptr;
    const auto root = replyOf(x11::Take(xcb_get_window_attributes_reply(c, rootCookie, &error)), error);
    const auto state = x11::PropertyReply(stateCookie);
    const auto extentsAnswer = x11::PropertyReply(extentsCookie);
    error = nullptr;
    const auto origin = replyOf(x11::Take(xcb_translate_coordinates_reply(c, originCookie, &error)), error);
    if (!attributes || !root || !origin || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    // Only a window manager redirects the root's children.
    const bool managed = (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    std::uint32_t shownState = 0;
    if (managed && (!x11::FirstValue(state.get(), shownState) || shownState != kNormalState))
        return std::nullopt;
    const ScreenPoint clientOrigin { origin->dst_x, origin->dst_y };
    FrameExtents extents;
    if (readExtents(extentsAnswer.get(), extents))
        return ShownFrame { { clientOrigin.x - extents.left, clientOrigin.y - extents.top }, extents };
    if (managed && supportedByManager(KnownAtom::NetFrameExtents))
        return std::nullopt;
    return outerFrame(x, clientOrigin);
}

} // namespace platform
