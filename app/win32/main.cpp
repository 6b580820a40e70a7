// k731z.exe, the palette for Windows: the main block.

#include <windows.h>
#include <commctrl.h>

#include "ApplicationWindow.h"
#include "MessageLoop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&controls);
    const HWND application = CreateApplicationWindow(instance);
    if (!application)
        return 1;
    // The palette and the settings dialog, owned by the application window,
    // are made here; the palette's first showing shows it first.
    ShowWindow(application, SW_SHOWNOACTIVATE);
    return winui::RunMessageLoop();
}
