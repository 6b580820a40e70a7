// The floor that k731z.exe's start-up and memory are measured against under
// Wine: the smallest Win32 program that maps one window in the palette's
// font request with a header like the palette's first one, in the header's
// colour, so that its first paint can be recognised as the palette's is
// (bench/minimal_window.cpp is Qt's).

#include <windows.h>

#include "Colours.h"
#include "Dpi.h"
#include "FormFont.h"

namespace {

const winui::FormFont* font = nullptr;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        SelectObject(dc, font->handle());
        SetBkColor(dc, winui::kSkyBlue);
        TextOutW(dc, 0, 0, L"２点オフセット", 7);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = winui::BrushOf(winui::kSkyBlue);
    windowClass.lpszClassName = L"K731MinimalWindow";
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame { 0, 0, 272, 41 };
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"minimal_window", style, 196, 104,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    const winui::FormFont formFont(winui::DpiOf(window));
    font = &formFont;
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
