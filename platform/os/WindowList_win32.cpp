#include "WindowList.h"

#include <algorithm>
#include <vector>

#include <windows.h>

#include "Cp932.h"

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

// The length of the longest start of a code page 932 text that fits in
// limit bytes without cutting a double-byte character in two.
std::size_t wholeCharacters(const std::string& text, std::size_t limit)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + (IsDBCSLeadByteEx(932, static_cast<BYTE>(text[end])) ? 2 : 1);
        if (next > limit)
            break;
        end = next;
    }
    return end;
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

// Read in UTF-16: GetWindowTextA would give the ANSI code page, which is not
// 932 on a Windows of another language. The whole title is converted before
// it is cut, since a character's length in bytes is known only then.
std::string GetWindowTextA(WindowHandle window, int maxCount)
{
    if (maxCount <= 0)
        return {};
    const HWND hwnd = toHwnd(window);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    const int length = ::GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    const std::string title = Utf16ToCp932(std::u16string_view(
        reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(std::max(length, 0))));
    return title.substr(0, wholeCharacters(title, static_cast<std::size_t>(maxCount) - 1));
}

} // namespace platform
