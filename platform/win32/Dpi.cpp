#include "Dpi.h"

namespace winui {

namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);

// Looked up, so that the program still starts on a Windows before 10.
DpiForWindow dpiForWindow()
{
    static const DpiForWindow function = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        const FARPROC found = user32 ? GetProcAddress(user32, "GetDpiForWindow") : nullptr;
        return reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(found));
    }();
    return function;
}

UINT systemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignedDpi;
}

} // namespace

UINT DpiOf(HWND window)
{
    const UINT dpi = dpiForWindow() && window ? dpiForWindow()(window) : 0;
    return dpi != 0 ? dpi : systemDpi();
}

int Scale(int designed, UINT dpi)
{
    return MulDiv(designed, static_cast<int>(dpi), static_cast<int>(kDesignedDpi));
}

// Each edge is scaled, not the size, so that controls that touch at 96 dpi
// still touch.
RECT ScaledRect(const Place& place, UINT dpi)
{
    return { Scale(place.left, dpi), Scale(place.top, dpi), Scale(place.left + place.width, dpi),
        Scale(place.top + place.height, dpi) };
}

} // namespace winui
