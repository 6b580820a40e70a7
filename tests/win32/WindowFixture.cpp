#include "WindowFixture.h"

#include <algorithm>

#include "WindowList.h"

namespace {

constexpr char kAnsiClass[] = "k731TestAnsi";
constexpr wchar_t kWideClass[] = L"k731TestWide";

LRESULT CALLBACK wideProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerClasses()
{
    static const bool registered = [] {
        WNDCLASSA ansi {};
        ansi.lpfnWndProc = DefWindowProcA;
        ansi.hInstance = GetModuleHandleA(nullptr);
        ansi.lpszClassName = kAnsiClass;
        WNDCLASSW wide {};
        wide.lpfnWndProc = wideProcedure;
        wide.hInstance = GetModuleHandleW(nullptr);
        wide.lpszClassName = kWideClass;
        return RegisterClassA(&ansi) != 0 && RegisterClassW(&wide) != 0;
    }();
    (void)registered;
}

bool collect(platform::WindowHandle window, std::intptr_t param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(reinterpret_cast<HWND>(window));
    return true;
}

} // namespace

std::optional<std::string> ToAnsi(const std::u16string& text)
{
    if (text.empty())
        return std::string();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    BOOL lost = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, nullptr, &lost);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), length, nullptr, &lost);
    if (lost)
        return std::nullopt;
    return bytes;
}

HWND CreateTestWindow(Api api, const std::u16string& title, DWORD style, DWORD exStyle, HWND parent)
{
    registerClasses();
    if (api == Api::Wide) {
        return CreateWindowExW(exStyle, kWideClass, reinterpret_cast<const wchar_t*>(title.c_str()), style, 10, 10, 120,
            80, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    const std::optional<std::string> ansi = ToAnsi(title);
    if (!ansi)
        return nullptr;
    return CreateWindowExA(exStyle, kAnsiClass, ansi->c_str(), style, 10, 10, 120, 80, parent, nullptr,
        GetModuleHandleA(nullptr), nullptr);
}

std::vector<HWND> EnumeratedWindows()
{
    std::vector<HWND> windows;
    platform::EnumWindows(collect, reinterpret_cast<std::intptr_t>(&windows));
    return windows;
}

bool WaitFor(const std::function<bool()>& condition)
{
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (!condition()) {
        if (GetTickCount64() > deadline)
            return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(10);
    }
    return true;
}
