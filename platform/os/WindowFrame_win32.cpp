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

std::optional<ScreenRect> ClientArea(WindowHandle window)
{
    const auto hwnd = reinterpret_cast<HWND>(window);
    RECT rect {};
    POINT origin {};
    if (!::GetClientRect(hwnd, &rect) || !::ClientToScreen(hwnd, &origin))
        return std::nullopt;
    return ScreenRect { static_cast<int>(origin.x), static_cast<int>(origin.y), static_cast<int>(rect.right),
        static_cast<int>(rect.bottom) };
}

// A window's place on Windows is its frame's.
void PlaceFrame(WindowHandle window, ScreenPoint corner, const FrameExtents&)
{
    ::SetWindowPos(
        reinterpret_cast<HWND>(window), nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<ShownFrame> ShownFrameOf(WindowHandle window)
{
    const auto hwnd = reinterpret_cast<HWND>(window);
    RECT frame {};
    RECT client {};
    POINT origin {};
    if (!::IsWindowVisible(hwnd) || !::GetWindowRect(hwnd, &frame) || !::GetClientRect(hwnd, &client)
        || !::ClientToScreen(hwnd, &origin))
        return std::nullopt;
    const int left = static_cast<int>(origin.x - frame.left);
    const int top = static_cast<int>(origin.y - frame.top);
    return ShownFrame { { static_cast<int>(frame.left), static_cast<int>(frame.top) },
        { left, static_cast<int>(frame.right - frame.left - client.right) - left, top,
            static_cast<int>(frame.bottom - frame.top - client.bottom) - top } };
}

} // namespace platform
