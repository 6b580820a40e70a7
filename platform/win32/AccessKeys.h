#pragma once

// Access keys that a control answers for its whole window, as the classic
// page control answers Alt with the digit of a tab: the message loop hands
// each Alt+key, and each plain key on a button or a radio item, to the
// handlers registered for the key's top-level window before the dialog keys
// are looked at.

#include <functional>
#include <string_view>

#include <windows.h>

namespace winui {

// The character after a single "&" of a caption ("全般(&0)" gives '0'), or 0.
wchar_t AccessKeyOf(std::wstring_view caption);
// True if the two keys are the same, upper and lower case not told apart.
bool SameKey(wchar_t a, wchar_t b);

class AccessKeys final {
public:
    // The handler is given each Alt+key of the window and says whether it took it.
    AccessKeys(HWND window, std::function<bool(wchar_t key)> handler);
    ~AccessKeys();
    AccessKeys(const AccessKeys&) = delete;
    AccessKeys& operator=(const AccessKeys&) = delete;

private:
    HWND m_window;
    std::function<bool(wchar_t)> m_handler;

    friend bool HandleAccessKey(const MSG& message);
};

// True if a registered handler took the message: a WM_SYSCHAR, or a
// WM_CHAR to a control that takes no characters (a button, a radio item).
bool HandleAccessKey(const MSG& message);

} // namespace winui
