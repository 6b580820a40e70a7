// k731_foreign_window.exe TITLE [hidden|owned]: another program's window
// bearing the title (given in UTF-8), for the Wine tests of the count of
// running copies and of the palette kept on top: shown and active, hidden,
// or owned by a shown window of its own ("k731 foreign owner").

#include <string>

#include <windows.h>
#include <shellapi.h>

namespace {

LRESULT CALLBACK foreignProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeWindow(const std::wstring& title, HWND owner)
{
    return CreateWindowExW(0, L"K731ForeignWindow", title.c_str(), WS_OVERLAPPEDWINDOW, 400, 300, 240, 160, owner,
        nullptr, GetModuleHandleW(nullptr), nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 2)
        return 2;
    const std::wstring title = arguments[1];
    const std::wstring option = count > 2 ? arguments[2] : L"";
    LocalFree(arguments);
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = foreignProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"K731ForeignWindow";
    RegisterClassW(&windowClass);
    const HWND owner = option == L"owned" ? makeWindow(L"k731 foreign owner", nullptr) : nullptr;
    const HWND window = makeWindow(title, owner);
    if (owner)
        ShowWindow(owner, SW_SHOW);
    if (option != L"hidden") {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
