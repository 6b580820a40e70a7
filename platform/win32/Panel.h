#pragma once

// The forms' panels: a plain child window in its background colour
// (SetBackground), optionally with the classic raised bevel one pixel wide,
// whose labels, group boxes and radio buttons take its colour. A panel is
// a control parent, so that Tab and the arrow keys go through the controls
// it holds. It clips nothing of its children's area: a group box paints
// only its frame and caption, and the panel's background the rest.

#include <windows.h>

namespace winui {

inline constexpr wchar_t kPanelClass[] = L"K731Panel";
// A style bit of the panel class.
inline constexpr DWORD kRaisedBevel = 0x0001;

void RegisterPanelClass();

} // namespace winui
