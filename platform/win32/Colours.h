#pragma once

// The forms' designed colours, and the background of each control: its
// own where it was given one, else its parent's.

#include <optional>

#include <windows.h>

namespace winui {

constexpr COLORREF Rgb(unsigned red, unsigned green, unsigned blue)
{
    return static_cast<COLORREF>(red | (green << 8) | (blue << 16));
}

inline constexpr COLORREF kWhite = Rgb(0xFF, 0xFF, 0xFF);
// clSkyBlue, the palette's header labels.
inline constexpr COLORREF kSkyBlue = Rgb(0xA6, 0xCA, 0xF0);
// The light grey of every panel of the settings dialog.
inline constexpr COLORREF kPanelGrey = Rgb(0xE8, 0xE8, 0xE8);

// A solid brush of the colour, made once and kept while the program runs.
HBRUSH BrushOf(COLORREF colour);

void SetBackground(HWND window, COLORREF colour);
std::optional<COLORREF> BackgroundOf(HWND window);
// The answer to WM_CTLCOLORSTATIC from a child: labels, group boxes, radio
// buttons and read-only edits take the child's own background, else the
// parent's, else the dialog face colour.
HBRUSH ColourChild(HWND parent, HWND child, HDC dc);

} // namespace winui
