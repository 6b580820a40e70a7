#include "Monitors.h"

#include <windows.h>

namespace platform {

namespace {

ScreenRect rectOf(const RECT& rect)
{
    return { static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
        static_cast<int>(rect.bottom - rect.top) };
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<Monitor>*>(param)->push_back({ rectOf(info.rcMonitor), rectOf(info.rcWork) });
    return TRUE;
}

} // namespace

std::vector<Monitor> Monitors()
{
    std::vector<Monitor> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &addMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

} // namespace platform
