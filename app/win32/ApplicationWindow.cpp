#include "ApplicationWindow.h"

#include "WideText.h"
#include "WindowTitle.h"

namespace {

constexpr wchar_t kClassName[] = L"K731zApplication";
constexpr int kIconResource = 1;

constexpr wchar_t kMainFormProperty[] = L"K731MainForm";
// Posted, so that the activation that brought it is done first.
constexpr UINT kActivateForm = WM_APP;

HWND mainForm(HWND application)
{
    return static_cast<HWND>(GetPropW(application, kMainFormProperty));
}

bool takesInput(HWND window)
{
    return window && IsWindowVisible(window) && IsWindowEnabled(window);
}

// The form the user is at: the last active of the owned windows while it
// takes input (the dialog, which disables the palette), else the main form.
HWND currentForm(HWND application)
{
    const HWND popup = GetLastActivePopup(application);
    return popup != application && takesInput(popup) ? popup : mainForm(application);
}

LRESULT CALLBACK applicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        if (const HWND form = currentForm(window)) {
            PostMessageW(form, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    // The forms go and come back with the task bar button, as Windows does
    // with the windows an owner owns and Wine does not.
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED)
            ShowOwnedPopups(window, wParam == SIZE_RESTORED);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            PostMessageW(window, kActivateForm, 0, 0);
        break;
    case kActivateForm:
        if (const HWND form = currentForm(window); takesInput(form) && GetActiveWindow() == window)
            SetActiveWindow(form);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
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

void SetMainForm(HWND application, HWND mainForm)
{
    SetPropW(application, kMainFormProperty, mainForm);
}
