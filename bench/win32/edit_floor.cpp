// A floor of a value change under Wine with the field in it: a bare Win32
// program with one edit control where the palette's first list stands, in
// the palette's font, that opens, writes and closes FILE's bytes on every
// change of its text, in place. Set beside win32_key_floor.exe, which
// writes on the key itself, it shows what the native field costs.
// Usage: win32_edit_floor.exe FILE (a Windows path, Z:\... for a Linux file;
// the bytes are the file's content at start).

#include <string>

#include <windows.h>

#include "Dpi.h"
#include "FormFont.h"

namespace {

std::string path;
std::string bytes;
constexpr int kEditId = 1;

std::string contentOf(const std::string& file)
{
    std::string content;
    const HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.append(buffer, got);
    CloseHandle(handle);
    return content;
}

void writeBytes()
{
    const HANDLE handle = CreateFileA(
        path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE)
            writeBytes();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    path = argv[1];
    bytes = contentOf(path);
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"K731EditFloor";
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame { 0, 0, 272, 41 };
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"edit_floor", style, 196, 104,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, windowClass.hInstance, nullptr);
    const winui::FormFont font(winui::DpiOf(window));
    const HWND edit
        = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"(無指定)", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 40, 16, 137,
            21, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), windowClass.hInstance, nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), FALSE);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
