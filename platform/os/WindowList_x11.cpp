#include "WindowList.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include "Cp932.h"

// A connection of our own, so that errors for windows that vanish while they
// are looked at come back as replies and never reach a global handler.

namespace platform {

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

class Connection {
public:
    Connection()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_wmState = atom("WM_STATE");
        m_netWmName = atom("_NET_WM_NAME");
        m_utf8String = atom("UTF8_STRING");
    }
    ~Connection() { xcb_disconnect(m_connection); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return m_root != XCB_WINDOW_NONE; }
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    xcb_atom_t wmState() const { return m_wmState; }
    xcb_atom_t netWmName() const { return m_netWmName; }
    xcb_atom_t utf8String() const { return m_utf8String; }

private:
    xcb_atom_t atom(const char* name) const
    {
        const auto cookie
            = xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
        const auto answer = reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
        return answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8String = XCB_ATOM_NONE;
};

Connection& connection()
{
    static Connection instance;
    return instance;
}

Reply<xcb_get_property_reply_t> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t longs)
{
    xcb_connection_t* c = connection().get();
    return reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, longs), nullptr));
}

std::optional<uint32_t> wmState(xcb_window_t window)
{
    const auto answer = property(window, connection().wmState(), connection().wmState(), 2);
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(answer.get()));
}

std::vector<xcb_window_t> children(xcb_window_t window)
{
    xcb_connection_t* c = connection().get();
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return { first, first + xcb_query_tree_children_length(tree.get()) };
}

// The client window a window manager keeps inside a frame: the first one
// below it that bears WM_STATE.
std::optional<xcb_window_t> clientBelow(xcb_window_t window, int depth)
{
    if (wmState(window))
        return window;
    if (depth == 0)
        return std::nullopt;
    for (xcb_window_t child : children(window)) {
        if (const auto client = clientBelow(child, depth - 1))
            return client;
    }
    return std::nullopt;
}

std::string propertyText(const xcb_get_property_reply_t& answer)
{
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(&answer));
    return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(&answer)));
}

std::u16string latin1ToUtf16(std::string_view text)
{
    std::u16string utf16;
    for (char c : text)
        utf16 += static_cast<char16_t>(static_cast<unsigned char>(c));
    return utf16;
}

// ICCCM's WM_STATE values.
constexpr uint32_t kNormalState = 1;
constexpr uint32_t kIconicState = 3;

// Titles are short; a quarter of a megabyte is far beyond any of them.
constexpr uint32_t kTitleLongs = 65536;

} // namespace

void EnumWindows(EnumWindowsProc proc, std::intptr_t param)
{
    if (!connection().ok())
        return;
    for (xcb_window_t topLevel : children(connection().root())) {
        const xcb_window_t window = clientBelow(topLevel, 2).value_or(topLevel);
        if (!proc(window, param))
            return;
    }
}

WindowHandle GetWindowOwner(WindowHandle window)
{
    if (!connection().ok())
        return 0;
    const auto answer = property(static_cast<xcb_window_t>(window), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1);
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(answer.get()));
}

// Managed windows are visible while they are normal or minimised, as on
// Windows; with no window manager, while they are mapped.
bool IsWindowVisible(WindowHandle window)
{
    if (!connection().ok())
        return false;
    const auto x = static_cast<xcb_window_t>(window);
    if (const auto state = wmState(x))
        return *state == kNormalState || *state == kIconicState;
    xcb_connection_t* c = connection().get();
    const auto attributes = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, x), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::string GetWindowTextA(WindowHandle window, int maxCount)
{
    if (!connection().ok() || maxCount <= 0)
        return {};
    const auto x = static_cast<xcb_window_t>(window);
    std::string title;
    if (const auto name = property(x, connection().netWmName(), connection().utf8String(), kTitleLongs);
        name && name->format == 8) {
        title = Utf8ToCp932(propertyText(*name));
    } else if (const auto legacy = property(x, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, kTitleLongs);
               legacy && legacy->format == 8) {
        // WM_NAME of type STRING is Latin-1; the others (UTF8_STRING among them) are taken as UTF-8.
        const std::string text = propertyText(*legacy);
        title = legacy->type == XCB_ATOM_STRING ? Utf16ToCp932(latin1ToUtf16(text)) : Utf8ToCp932(text);
    }
    const auto limit = static_cast<std::size_t>(maxCount - 1);
    return title.size() > limit ? title.substr(0, limit) : title;
}

} // namespace platform
