#pragma once

// The forms are designed in pixels at 96 dots per inch. The program is
// aware of each monitor's DPI, so every designed place and size is scaled
// to the DPI of the monitor its window is on.

#include <windows.h>

namespace winui {

inline constexpr UINT kDesignedDpi = 96;

// A designed place within a parent: left, top, width, height.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

// The DPI of the monitor the window is on; the system's, where Windows is
// older than the per-monitor one.
UINT DpiOf(HWND window);
int Scale(int designed, UINT dpi);
RECT ScaledRect(const Place& place, UINT dpi);

} // namespace winui
