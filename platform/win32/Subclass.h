#pragma once

// The kit's hold on a window it does not own the class of: a subclass (the
// kit's own chain of window procedures) whose handler sees each message
// first and passes it on with next(), the newest hook first; and, on top of it, the notifications a control
// sends its parent, caught at the parent, so that each of the kit's
// controls answers its own and no form has to pass them on.

#include <functional>

#include <windows.h>

namespace winui {

class Subclass final {
public:
    using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

    Subclass(HWND window, Handler handler);
    ~Subclass();
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

    // The message on to the window's own procedure; only from the handler.
    LRESULT next(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window;
    Handler m_handler;
};

// The message straight to the procedure of the window's class, past every
// subclass. For the many messages that fill a list of up to 32766 items,
// which no hook needs to see.
LRESULT SendToClass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND and WM_NOTIFY from one control, by their notification code.
// The parent still gets them.
class Notifications final {
public:
    Notifications(HWND control, std::function<void(UINT code, LPARAM lParam)> handler);

private:
    LRESULT onParentMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_control;
    std::function<void(UINT, LPARAM)> m_handler;
    Subclass m_parent;
};

} // namespace winui
