#include "ApplicationWindow.h"

#include "WideText.h"
#include "WindowTitle.h"

namespace {

constexpr wchar_t kClassName[] = L"K731zApplication";
constexpr int kIconResource = 1;

LRESULT CALLBACK applicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HICON icon(HINSTANCE instance, int metricX, int metricY)
{
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
        GetSystemMetrics(metricX), GetSystemMetrics(metricY), LR_DEFAULTCOLOR));
}

} // namespace

// At the middle of the primary screen, as the design's application window lies.
HWND CreateApplicationWindow(HINSTANCE instance)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = applicationProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon(instance, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = icon(instance, SM_CXSMICON, SM_CYSMICON);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass))
        return nullptr;
    const HWND window = CreateWindowExW(0, kClassName, winui::WideOf(kWindowTitle).c_str(),
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, GetSystemMetrics(SM_CXSCREEN) / 2,
        GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, instance, nullptr);
    return window;
}
