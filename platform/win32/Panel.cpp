#include "Panel.h"

#include "Colours.h"

namespace winui {

namespace {

// IDC_ARROW, which without UNICODE names the A resource.
constexpr WORD kArrowCursor = 32512;

void paintBevel(HWND panel)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(panel, &paint);
    if ((static_cast<DWORD>(GetWindowLongW(panel, GWL_STYLE)) & kRaisedBevel) != 0) {
        RECT rect;
        GetClientRect(panel, &rect);
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    }
    EndPaint(panel, &paint);
}

void eraseBackground(HWND panel, HDC dc)
{
    RECT rect;
    GetClientRect(panel, &rect);
    FillRect(dc, &rect, BrushOf(BackgroundOf(panel).value_or(GetSysColor(COLOR_BTNFACE))));
}

LRESULT CALLBACK panelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowLongW(panel, GWL_EXSTYLE, GetWindowLongW(panel, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        return 0;
    case WM_ERASEBKGND:
        eraseBackground(panel, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT:
        paintBevel(panel);
        return 0;
    // A multi-line edit closes its parent on Escape, as it does in a dialog
    // box; a panel is no window to close but part of its form.
    case WM_CLOSE:
        return SendMessageW(GetParent(panel), WM_CLOSE, 0, 0);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(
            ColourChild(panel, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
    default:
        return DefWindowProcW(panel, message, wParam, lParam);
    }
}

} // namespace

void RegisterPanelClass()
{
    static const bool registered = [] {
        WNDCLASSW panel {};
        panel.style = CS_HREDRAW | CS_VREDRAW;
        panel.lpfnWndProc = panelProcedure;
        panel.hInstance = GetModuleHandleW(nullptr);
        panel.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(kArrowCursor));
        panel.lpszClassName = kPanelClass;
        return RegisterClassW(&panel) != 0;
    }();
    (void)registered;
}

} // namespace winui
