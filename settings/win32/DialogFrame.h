#pragma once

// The settings dialog's frame: its styles, its size around the designed
// client area at a DPI, and its place brought within reach.

#include <windows.h>

namespace form2 {

// A fixed single border, the system menu and the minimise box; above the
// always-on-top palette whenever it is shown.
inline constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD kExStyle = WS_EX_TOPMOST;

// Sizes the frame so that its client area is the designed one at the DPI;
// the frame's corner stays where it stands.
void FitFrame(HWND dialog, UINT dpi);

// A stored place on no monitor any more (one unplugged, a smaller screen)
// would open the modal dialog out of reach, with the palette disabled
// behind it: the frame comes inside the nearest work area, unless a piece
// of its title bar already lies on one.
void BringWithinReach(HWND dialog);

} // namespace form2
