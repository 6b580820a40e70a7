#pragma once

// A push button; the clicked handler runs for a click, Space, Enter on it,
// or its access key ("設定(&S)" answers Alt+S).

#include <functional>

#include <windows.h>

#include "Subclass.h"

namespace winui {

class PushButton final {
public:
    PushButton(HWND button, std::function<void()> clicked);

    HWND handle() const { return m_button; }

private:
    HWND m_button;
    Notifications m_clicks;
};

} // namespace winui
