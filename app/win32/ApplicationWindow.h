#pragma once

// The application window, as the component library of the design makes it:
// the top-level window that stands for the program on the task bar and
// owns both forms. It has no owner, bears the window title and covers
// nothing (0 × 0). Shown just before the palette first is, it is the one
// window each running copy contributes to the count of the one running copy.

#include <windows.h>

HWND CreateApplicationWindow(HINSTANCE instance);

// What the task bar asks of the program goes on to the form the user is
// at: the settings dialog while it is open, else the palette (the main
// form). A close closes it, and an activation activates it, so that keys
// never go to a window of no size.
void SetMainForm(HWND application, HWND mainForm);
