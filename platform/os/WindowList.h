#pragma once

// The desktop's top-level windows, in the terms the single-instance rule is
// written in: enumerate them, ask each for its owner, its visibility and its
// title. On Windows these are user32's own calls; on X11 the top-level
// windows are the client windows, found under a window manager's frames.

#include <cstdint>
#include <string>

namespace platform {

using WindowHandle = std::uintptr_t;
using EnumWindowsProc = bool (*)(WindowHandle window, std::intptr_t param);

// Calls proc once for every top-level window until it returns false.
void EnumWindows(EnumWindowsProc proc, std::intptr_t param);
// The window that owns this one, or 0 if none.
WindowHandle GetWindowOwner(WindowHandle window);
bool IsWindowVisible(WindowHandle window);
// The title as code page 932 bytes, at most maxCount - 1 of them.
std::string GetWindowTextA(WindowHandle window, int maxCount);

} // namespace platform
