#include "WindowList.h"

#include <map>
#include <optional>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "Cp932.h"
#include "XConnection.h"

// The questions are the same for every window, so EnumWindows asks them of
// all windows at once: each level of the window tree is one batch of
// pipelined requests whose replies are collected after, and the answers
// that the callback then asks for come from that snapshot. The time of a
// count no longer grows with round trips per window and per frame part.
// Under a window manager that lists its clients, only the clients and the
// top-level windows are asked at all.

namespace platform {

namespace {

using x11::Connection;
using x11::KnownAtom;
using x11::Take;

// ICCCM's WM_STATE values.
constexpr uint32_t kNormalState = 1;
constexpr uint32_t kIconicState = 3;
// Titles are short; a quarter of a megabyte is far beyond any of them.
constexpr uint32_t kTitleLongs = 65536;
// How deep below a top-level window a window manager keeps its client, when
// it is sought among the windows below, and when a listed client's frame is
// sought above it.
constexpr int kClientDepth = 2;
constexpr int kFrameDepth = 8;
// Far beyond the windows of any desktop.
constexpr uint32_t kClientListLongs = 65536;

struct WindowFacts {
    WindowHandle owner = 0;
    bool visible = false;
    std::string title; // code page 932
};

// One window of the tree while the client below a top-level window is sought.
struct TreeNode {
    explicit TreeNode(xcb_window_t id)
        : window(id)
    {
    }
    xcb_window_t window;
    bool hasWmState = false;
    std::vector<TreeNode> children;
};

std::vector<xcb_window_t> childrenOf(const xcb_query_tree_reply_t* tree)
{
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree);
    return { first, first + xcb_query_tree_children_length(tree) };
}

// Asks every node of a level for WM_STATE and, where the tree goes deeper,
// for its children, all in one batch.
void expand(std::vector<TreeNode*>& level, bool withChildren)
{
    xcb_connection_t* c = Connection().get();
    const xcb_atom_t wmState = Connection().atom(KnownAtom::WmState);
    std::vector<xcb_get_property_cookie_t> states;
    std::vector<xcb_query_tree_cookie_t> trees;
    for (const TreeNode* node : level) {
        states.push_back(xcb_get_property(c, 0, node->window, wmState, wmState, 0, 2));
        if (withChildren)
            trees.push_back(xcb_query_tree(c, node->window));
    }
    for (std::size_t i = 0; i < level.size(); ++i) {
        uint32_t state = 0;
        level[i]->hasWmState = x11::FirstValue(x11::PropertyReply(states[i]).get(), state);
        if (!withChildren)
            continue;
        const auto tree = x11::TreeReply(trees[i]);
        for (xcb_window_t child : childrenOf(tree.get()))
            level[i]->children.emplace_back(child);
    }
}

// The client window a window manager keeps inside a frame: the first one
// at or below it that bears WM_STATE.
std::optional<xcb_window_t> clientIn(const TreeNode& node)
{
    if (node.hasWmState)
        return node.window;
    for (const TreeNode& child : node.children) {
        if (const auto client = clientIn(child))
            return client;
    }
    return std::nullopt;
}

// The clients that a window manager following the extended hints lists, or
// nothing without one (or with a list left behind by one that has ended).
std::optional<std::vector<xcb_window_t>> listedClients()
{
    if (!x11::WindowManagerNamesItself())
        return std::nullopt;
    const auto list = x11::Property(
        Connection().root(), Connection().atom(KnownAtom::NetClientList), XCB_ATOM_WINDOW, kClientListLongs);
    if (!list || list->format != 32)
        return std::nullopt;
    const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    return std::vector<xcb_window_t>(
        first, first + static_cast<std::size_t>(xcb_get_property_value_length(list.get())) / sizeof(xcb_window_t));
}

// Each listed client by the top-level window that holds it, its frame: the
// clients' parents are asked level by level, each level one batch, until
// the root is reached.
std::map<xcb_window_t, xcb_window_t> framesOf(const std::vector<xcb_window_t>& clients)
{
    xcb_connection_t* c = Connection().get();
    std::map<xcb_window_t, xcb_window_t> clientOfFrame;
    std::vector<std::pair<xcb_window_t, xcb_window_t>> climbing; // client, a window at or above it
    for (xcb_window_t client : clients)
        climbing.emplace_back(client, client);
    for (int depth = 0; depth <= kFrameDepth && !climbing.empty(); ++depth) {
        std::vector<xcb_query_tree_cookie_t> trees;
        trees.reserve(climbing.size());
        for (const auto& [client, window] : climbing)
            trees.push_back(xcb_query_tree(c, window));
        std::vector<std::pair<xcb_window_t, xcb_window_t>> higher;
        for (std::size_t i = 0; i < climbing.size(); ++i) {
            const auto tree = x11::TreeReply(trees[i]);
            if (!tree)
                continue;
            if (tree->parent == Connection().root())
                clientOfFrame.emplace(climbing[i].second, climbing[i].first);
            else
                higher.emplace_back(climbing[i].first, tree->parent);
        }
        climbing = std::move(higher);
    }
    return clientOfFrame;
}

// Under a window manager that lists its clients, a top-level window holds
// the listed client in it, or is its own; the list spares asking every part
// of every frame for WM_STATE.
std::vector<xcb_window_t> listedTopLevelClients(
    const std::vector<xcb_window_t>& topLevels, const std::vector<xcb_window_t>& clients)
{
    const std::map<xcb_window_t, xcb_window_t> clientOfFrame = framesOf(clients);
    std::vector<xcb_window_t> found;
    found.reserve(topLevels.size());
    for (xcb_window_t top : topLevels) {
        const auto client = clientOfFrame.find(top);
        found.push_back(client == clientOfFrame.end() ? top : client->second);
    }
    return found;
}

std::vector<xcb_window_t> topLevelClients()
{
    xcb_connection_t* c = Connection().get();
    const auto rootTree = x11::TreeReply(xcb_query_tree(c, Connection().root()));
    if (const auto clients = listedClients())
        return listedTopLevelClients(childrenOf(rootTree.get()), *clients);
    std::vector<TreeNode> tops;
    for (xcb_window_t window : childrenOf(rootTree.get()))
        tops.emplace_back(window);
    std::vector<TreeNode*> level;
    level.reserve(tops.size());
    for (TreeNode& top : tops)
        level.push_back(&top);
    for (int depth = 0; depth <= kClientDepth && !level.empty(); ++depth) {
        expand(level, depth < kClientDepth);
        std::vector<TreeNode*> next;
        for (TreeNode* node : level) {
            if (node->hasWmState)
                continue;
            for (TreeNode& child : node->children)
                next.push_back(&child);
        }
        level = std::move(next);
    }
    std::vector<xcb_window_t> clients;
    clients.reserve(tops.size());
    for (const TreeNode& top : tops)
        clients.push_back(clientIn(top).value_or(top.window));
    return clients;
}

std::string text(const xcb_get_property_reply_t& answer)
{
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(&answer));
    return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(&answer)));
}

// A legacy WM_NAME in whichever encoding the window system offers
// (STRING, COMPOUND_TEXT, UTF8_STRING), through Xlib's own conversion.
std::string legacyTitle(const xcb_get_property_reply_t& answer)
{
    XTextProperty property {};
    property.value = static_cast<unsigned char*>(xcb_get_property_value(&answer));
    property.encoding = answer.type;
    property.format = answer.format;
    property.nitems = static_cast<unsigned long>(xcb_get_property_value_length(&answer));
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(Connection().display(), &property, &list, &count) < Success || !list)
        return {};
    std::string title = count > 0 ? Utf8ToCp932(list[0]) : std::string();
    XFreeStringList(list);
    return title;
}

std::string titleFrom(const xcb_get_property_reply_t* name, const xcb_get_property_reply_t* legacy)
{
    if (name && name->format == 8 && name->type == Connection().atom(KnownAtom::Utf8String))
        return Utf8ToCp932(text(*name));
    if (legacy && legacy->format == 8 && legacy->type != XCB_ATOM_NONE)
        return legacyTitle(*legacy);
    return {};
}

// Owner, visibility and title of every window, in one batch. Managed
// windows are visible while they are normal or minimised, as on Windows;
// with no window manager, while they are mapped.
std::vector<WindowFacts> factsOf(const std::vector<xcb_window_t>& windows)
{
    xcb_connection_t* c = Connection().get();
    const xcb_atom_t wmState = Connection().atom(KnownAtom::WmState);
    struct Cookies {
        xcb_get_property_cookie_t owner;
        xcb_get_property_cookie_t state;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t name;
        xcb_get_property_cookie_t legacyName;
    };
    std::vector<Cookies> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t window : windows) {
        cookies.push_back({ xcb_get_property(c, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            xcb_get_property(c, 0, window, wmState, wmState, 0, 2), xcb_get_window_attributes(c, window),
            xcb_get_property(c, 0, window, Connection().atom(KnownAtom::NetWmName),
                Connection().atom(KnownAtom::Utf8String), 0, kTitleLongs),
            xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, kTitleLongs) });
    }
    std::vector<WindowFacts> facts;
    for (const Cookies& asked : cookies) {
        WindowFacts fact;
        uint32_t value = 0;
        if (x11::FirstValue(x11::PropertyReply(asked.owner).get(), value))
            fact.owner = value;
        xcb_generic_error_t* error = nullptr;
        const auto attributes = Take(xcb_get_window_attributes_reply(c, asked.attributes, &error));
        std::free(error);
        if (x11::FirstValue(x11::PropertyReply(asked.state).get(), value))
            fact.visible = value == kNormalState || value == kIconicState;
        else
            fact.visible = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        const auto name = x11::PropertyReply(asked.name);
        const auto legacyName = x11::PropertyReply(asked.legacyName);
        fact.title = titleFrom(name.get(), legacyName.get());
        facts.push_back(std::move(fact));
    }
    return facts;
}

// The answers of the EnumWindows in progress.
const std::map<WindowHandle, WindowFacts>* snapshot = nullptr;

WindowFacts lookUp(WindowHandle window)
{
    if (snapshot) {
        if (const auto found = snapshot->find(window); found != snapshot->end())
            return found->second;
    }
    return factsOf(std::vector<xcb_window_t> { static_cast<xcb_window_t>(window) }).front();
}

} // namespace

void EnumWindows(EnumWindowsProc proc, std::intptr_t param)
{
    if (!Connection().ok())
        return;
    const std::vector<xcb_window_t> windows = topLevelClients();
    const std::vector<WindowFacts> facts = factsOf(windows);
    std::map<WindowHandle, WindowFacts> answers;
    for (std::size_t i = 0; i < windows.size(); ++i)
        answers.emplace(windows[i], facts[i]);
    snapshot = &answers;
    for (xcb_window_t window : windows) {
        if (!proc(window, param))
            break;
    }
    snapshot = nullptr;
}

WindowHandle GetWindowOwner(WindowHandle window)
{
    return Connection().ok() ? lookUp(window).owner : 0;
}

bool IsWindowVisible(WindowHandle window)
{
    return Connection().ok() && lookUp(window).visible;
}

std::string GetWindowTextA(WindowHandle window, int maxCount)
{
    if (!Connection().ok() || maxCount <= 0)
        return {};
    std::string title = lookUp(window).title;
    const auto limit = static_cast<std::size_t>(maxCount - 1);
    return title.size() > limit ? title.substr(0, limit) : title;
}

} // namespace platform
