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

struct FormSearch {
    HWND application;
    HWND mainForm;
    HWND found;
};

BOOL CALLBACK findOtherForm(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<FormSearch*>(parameter);
    if (window == search.mainForm || GetWindow(window, GW_OWNER) != search.application || !takesInput(window))
        return TRUE;
    search.found = window;
    return FALSE;
}

// The form the user is at: another owned window that takes input (the
// dialog, which disables the palette while it is open), else the main form.
// Not the last active popup: once the application window itself is
// activated, as a restore from the task bar does, that is itself.
HWND currentForm(HWND application)
{
    FormSearch search { application, mainForm(application), nullptr };
    EnumThreadWindows(GetCurrentThreadId(), findOtherForm, reinterpret_cast<LPARAM>(&search));
    return search.found ? search.found : search.mainForm;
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
