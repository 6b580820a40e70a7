#include "Subclass.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace winui {

namespace {

// The kit's hooks on one window, the newest first, over the procedure that
// the window had before the first of them.
struct Chain {
    WNDPROC original = nullptr;
    std::vector<Subclass*> hooks;
};

// Kept in the process, not in a window property: under Wine a property is a
// round trip to the server, and comctl32's SetWindowSubclass reads its chain
// from one on every message, which made each message cost about 200 us.
// The kit's windows all live on the one UI thread.
std::unordered_map<HWND, Chain>& chains()
{
    static std::unordered_map<HWND, Chain> all;
    return all;
}

} // namespace

Subclass::Subclass(HWND window, Handler handler)
    : m_window(window)
    , m_handler(std::move(handler))
{
    Chain& chain = chains()[m_window];
    if (chain.hooks.empty() && !chain.original)
        chain.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    chain.hooks.insert(chain.hooks.begin(), this);
}

Subclass::~Subclass()
{
    if (!m_window)
        return;
    const auto found = chains().find(m_window);
    Chain& chain = found->second;
    chain.hooks.erase(std::find(chain.hooks.begin(), chain.hooks.end(), this));
    // Put the window's own procedure back unless another procedure was set
    // over ours meanwhile: then ours stays and passes everything on.
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_window, GWLP_WNDPROC));
    if (chain.hooks.empty() && current == procedure) {
        SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
        chains().erase(found);
    }
}

LRESULT Subclass::next(UINT message, WPARAM wParam, LPARAM lParam) const
{
    const Chain& chain = chains().at(m_window);
    const auto self = std::find(chain.hooks.begin(), chain.hooks.end(), this);
    if (self + 1 != chain.hooks.end())
        return (*(self + 1))->m_handler(message, wParam, lParam);
    return CallWindowProcW(chain.original, m_window, message, wParam, lParam);
}

// A window destroyed before its holders takes their hooks with it.
LRESULT CALLBACK Subclass::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto found = chains().find(window);
    if (found == chains().end())
        return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC original = found->second.original;
    if (message == WM_NCDESTROY) {
        for (Subclass* hook : found->second.hooks)
            hook->m_window = nullptr;
        chains().erase(found);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        return CallWindowProcW(original, window, message, wParam, lParam);
    }
    if (found->second.hooks.empty())
        return CallWindowProcW(original, window, message, wParam, lParam);
    return found->second.hooks.front()->m_handler(message, wParam, lParam);
}

LRESULT SendToClass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto procedure = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(procedure, window, message, wParam, lParam);
}

Notifications::Notifications(HWND control, std::function<void(UINT code, LPARAM lParam)> handler)
    : m_control(control)
    , m_handler(std::move(handler))
    , m_parent(GetParent(control),
          [this](UINT message, WPARAM wParam, LPARAM lParam) { return onParentMessage(message, wParam, lParam); })
{
}

LRESULT Notifications::onParentMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == m_control)
        m_handler(HIWORD(wParam), lParam);
    else if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == m_control)
        m_handler(reinterpret_cast<const NMHDR*>(lParam)->code, lParam);
    return m_parent.next(message, wParam, lParam);
}

} // namespace winui
