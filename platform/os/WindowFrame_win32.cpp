#include "WindowFrame.h"

#include <windows.h>

namespace platform {

// Windows draws the frame from the window's styles, known before it is shown.
std::optional<FrameExtents> RequestFrameExtents(WindowHandle window, std::chrono::milliseconds)
{
    const auto hwnd = reinterpret_cast<HWND>(window);
    RECT rect {};
    const auto style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    if (!::AdjustWindowRectEx(&rect, style, FALSE, extendedStyle))
        return std::nullopt;
    return FrameExtents { static_cast<int>(-rect.left), static_cast<int>(rect.right), static_cast<int>(-rect.top),
        static_cast<int>(rect.bottom) };
}

bool ClientOrigin(WindowHandle window, ScreenPoint& origin)
{
    POINT point {};
    if (!::ClientToScreen(reinterpret_cast<HWND>(window), &point))
        return false;
    origin = { static_cast<int>(point.x), static_cast<int>(point.y) };
    return true;
}

} // namespace platform
