#pragma once

// Alt+Down and Alt+Up open and close a drop-down list, which takes the key
// itself and never lets DefWindowProc see it. Wine's DefWindowProc then
// takes the release of Alt for an Alt pressed alone, which enters the menu
// bar, and the menu's loop eats the keys that follow (the open list's
// arrows). The drop-down lists show it the key afterwards, as Windows sees
// every key; DefWindowProc does nothing else with it.

#include <windows.h>

namespace winui {

void ShowAltArrowToSystem(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace winui
