#include "Subclass.h"

#include <utility>

#include <commctrl.h>

namespace winui {

Subclass::Subclass(HWND window, Handler handler)
    : m_window(window)
    , m_handler(std::move(handler))
{
    SetWindowSubclass(m_window, procedure, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
}

Subclass::~Subclass()
{
    if (m_window)
        RemoveWindowSubclass(m_window, procedure, reinterpret_cast<UINT_PTR>(this));
}

LRESULT Subclass::next(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return DefSubclassProc(m_window, message, wParam, lParam);
}

// A window destroyed before its holder takes the subclass with it.
LRESULT CALLBACK Subclass::procedure(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data)
{
    auto* self = reinterpret_cast<Subclass*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, procedure, id);
        self->m_window = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return self->m_handler(message, wParam, lParam);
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
