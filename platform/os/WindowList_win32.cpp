#include "WindowList.h"

#include <vector>

#include <windows.h>

namespace platform {

namespace {

struct EnumContext {
    EnumWindowsProc proc;
    std::intptr_t param;
};

BOOL CALLBACK forward(HWND window, LPARAM context)
{
    const auto* enumContext = reinterpret_cast<const EnumContext*>(context);
    return enumContext->proc(reinterpret_cast<WindowHandle>(window), enumContext->param) ? TRUE : FALSE;
}

HWND toHwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

} // namespace

void EnumWindows(EnumWindowsProc proc, std::intptr_t param)
{
    EnumContext context { proc, param };
    ::EnumWindows(forward, reinterpret_cast<LPARAM>(&context));
}

WindowHandle GetWindowOwner(WindowHandle window)
{
    return reinterpret_cast<WindowHandle>(::GetWindow(toHwnd(window), GW_OWNER));
}

bool IsWindowVisible(WindowHandle window)
{
    return ::IsWindowVisible(toHwnd(window)) != FALSE;
}

std::string GetWindowTextA(WindowHandle window, int maxCount)
{
    if (maxCount <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(maxCount) + 1, '\0');
    const int length = ::GetWindowTextA(toHwnd(window), buffer.data(), maxCount);
    return std::string(buffer.data(), static_cast<std::size_t>(length > 0 ? length : 0));
}

} // namespace platform
