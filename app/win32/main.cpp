// k731z.exe, the palette for Windows: the main block.

#include <windows.h>
#include <commctrl.h>

#include "ApplicationWindow.h"
#include "MessageLoop.h"
#include "SingleInstance.h"
#include "Unit1z.h"
#include "Unit3z.h"
#include "WindowTitle.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Which copy runs is decided before anything is built, so that a copy
    // that does not run ends at once and shows nothing; the palette's
    // start-up asks again and gets the same answer.
    if (platform::ClaimInstance(kWindowTitle) == platform::InstanceClaim::Lost)
        return 0;
    INITCOMMONCONTROLSEX controls {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&controls);
    const HWND application = CreateApplicationWindow(instance);
    if (!application)
        return 1;
    TForm1 palette(instance, application);
    Form1 = &palette;
    TForm2 settings(instance, application);
    Form2 = &settings;
    SetMainForm(application, palette.handle());
    ShowWindow(application, SW_SHOWNOACTIVATE);
    palette.FormShow();
    return winui::RunMessageLoop();
}
