#include "DialogFrame.h"

#include "Dpi.h"
#include "Monitors.h"
#include "Unit3zForm.h"
#include "WindowReach.h"

namespace form2 {

namespace {

using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

RECT designedClient(UINT dpi)
{
    return winui::ScaledRect({ 0, 0, kClientWidth, kClientHeight }, dpi);
}

// The frame around the designed client area at the DPI. Looked up, so that
// the program still starts on a Windows before 10.
SIZE frameSize(UINT dpi)
{
    static const AdjustForDpi adjustForDpi = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        const FARPROC found = user32 ? GetProcAddress(user32, "AdjustWindowRectExForDpi") : nullptr;
        return reinterpret_cast<AdjustForDpi>(reinterpret_cast<void (*)()>(found));
    }();
    RECT frame = designedClient(dpi);
    if (adjustForDpi)
        adjustForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
    else
        AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    return { frame.right - frame.left, frame.bottom - frame.top };
}

void resize(HWND dialog, int width, int height)
{
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// The frame for the DPI, then corrected by what the client area lacks or
// has too much: the window system may draw its frame at the metrics of
// another DPI than the one it reports.
void FitFrame(HWND dialog, UINT dpi)
{
    const SIZE size = frameSize(dpi);
    resize(dialog, size.cx, size.cy);
    const RECT wanted = designedClient(dpi);
    RECT client;
    if (!GetClientRect(dialog, &client) || (client.right == wanted.right && client.bottom == wanted.bottom))
        return;
    resize(dialog, size.cx + wanted.right - client.right, size.cy + wanted.bottom - client.bottom);
}

void BringWithinReach(HWND dialog)
{
    RECT frame;
    POINT client {};
    if (!GetWindowRect(dialog, &frame) || !ClientToScreen(dialog, &client))
        return;
    const platform::ScreenRect whole { frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top };
    const platform::ScreenRect titleBar { frame.left, frame.top, whole.width, client.y - frame.top };
    const platform::ScreenPoint corner = platform::ReachableCorner(whole, titleBar, platform::Monitors());
    if (corner.x != frame.left || corner.y != frame.top)
        SetWindowPos(dialog, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace form2
