#pragma once

// The program's message loop. The forms are plain windows, not dialog
// boxes, and each message still gets the dialog box keys: Tab and Shift+Tab
// between the Tab stops, the arrow keys in a group, Enter (IDOK, or the
// default button) and Escape (IDCANCEL) sent to the form as WM_COMMAND,
// and the access keys of captions; the access keys of page controls first.

#include <windows.h>

namespace winui {

// One message, as the loop handles it; for a modal loop of a form's own.
void Dispatch(MSG& message);
// Runs until WM_QUIT and gives its exit code.
int RunMessageLoop();

} // namespace winui
