#pragma once

// A dialog box gives the focus back to the control that had it when it is
// activated again; a plain window takes the focus itself, and keys then
// reach no control (the palette's Alt+S would die after the first showing
// of the dialog). A form calls KeepFocus for WM_ACTIVATE and WM_SETFOCUS:
// it keeps the focused control while the form is inactive and gives it the
// focus back, or the first Tab stop when none was kept.

#include <windows.h>

namespace winui {

// True if it handled the message, which then goes no further.
bool KeepFocus(HWND form, UINT message, WPARAM wParam);

} // namespace winui
