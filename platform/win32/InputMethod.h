#pragma once

// A control that takes plain single-byte characters only: the input method
// editor is switched off for it.

#include <windows.h>

namespace winui {

void DisableInputMethod(HWND control);

} // namespace winui
