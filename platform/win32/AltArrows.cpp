#include "AltArrows.h"

namespace winui {

void ShowAltArrowToSystem(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSKEYDOWN && (wParam == VK_DOWN || wParam == VK_UP))
        DefWindowProcW(window, message, wParam, lParam);
}

} // namespace winui
