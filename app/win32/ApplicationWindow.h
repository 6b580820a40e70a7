#pragma once

// The application window, as the component library of the design makes it:
// the top-level window that stands for the program on the task bar and
// owns both forms. It has no owner, bears the window title and covers
// nothing (0 × 0). Shown just before the palette first is, it is the one
// window each running copy contributes to the count of the one running copy.

#include <windows.h>

HWND CreateApplicationWindow(HINSTANCE instance);
