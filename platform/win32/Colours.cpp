/*
 * Stores a window's background colour as a property on the window itself and hands out one shared
 * brush per colour. SetBackground writes the property and asks for a repaint; ColourChild reads it
 * back when a child is about to paint.
 */
#include "Colours.h"

#include <map>

namespace winui {

namespace {

constexpr wchar_t kBackgroundProperty[] = L"K731Background";
// Set above every colour, so that black is told from no colour at all.
constexpr UINT_PTR kColourMark = 0x1000000;

} // namespace

// Later calls get the same handle, so a caller must not delete the brush.
HBRUSH BrushOf(COLORREF colour)
{
    static std::map<COLORREF, HBRUSH> brushes;
    auto [found, added] = brushes.try_emplace(colour, nullptr);
    if (added)
        found->second = CreateSolidBrush(colour);
    return found->second;
}

void SetBackground(HWND window, COLORREF colour)
{
    SetPropW(window, kBackgroundProperty, reinterpret_cast<HANDLE>(colour | kColourMark));
    InvalidateRect(window, nullptr, TRUE);
}

std::optional<COLORREF> BackgroundOf(HWND window)
{
    // A window without the property gives 0, while black is stored as 0x1000000, so the mark alone
    // tells them apart.
    const auto value = reinterpret_cast<UINT_PTR>(GetPropW(window, kBackgroundProperty));
    if ((value & kColourMark) == 0)
        return std::nullopt;
    return static_cast<COLORREF>(value & ~kColourMark);
}

HBRUSH ColourChild(HWND parent, HWND child, HDC dc)
{
    const COLORREF colour = BackgroundOf(child).value_or(BackgroundOf(parent).value_or(GetSysColor(COLOR_BTNFACE)));
    SetBkColor(dc, colour);
    return BrushOf(colour);
}

} // namespace winui
