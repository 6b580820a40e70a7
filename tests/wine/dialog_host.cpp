// k731_dialog_host.exe: the settings dialog over the real store and preset
// file, opened from a stand-in palette ("k731 host", its button 設定(&S)),
// for the Wine process tests of the dialog alone. It loads k731z.dat and
// k731.dat beside itself at start, logs "Accepted 0|1" to host.log after
// each showing and saves k731z.dat when it is closed (閉じる(&X)).

#include <cstdio>
#include <string>

#include <windows.h>
#include <commctrl.h>

#include "ExchangeFile.h"
#include "FocusKeeper.h"
#include "LineFile.h"
#include "MessageLoop.h"
#include "PresetFile.h"
#include "Unit2z.h"
#include "Unit3z.h"

namespace {

// Ids of the two buttons, which come back in the low word of wParam with WM_COMMAND.
constexpr int kSettings = 100;
constexpr int kClose = 101;

std::string beside(const char* name)
{
    return FolderOf(ExecutablePath()) + name;
}

void logLine(const std::string& line)
{
    // Appending keeps the lines of earlier showings, and closing after each line lets a test read
    // it while the program runs. If the file cannot be opened, the line is dropped.
    if (std::FILE* log = std::fopen(beside("host.log").c_str(), "ab")) {
        std::fputs((line + "\n").c_str(), log);
        std::fclose(log);
    }
}

void openSettings(HWND palette)
{
    // Read anew at each opening, so a change to the file between two showings reaches the dialog.
    // The texts have to be set before ShowModal, and Accepted is read once it has returned.
    const ExchangeValues values = ReadExchangeValues(beside("k731.dat"));
    Form2->OffsetText = values.OffsetText;
    Form2->SizeText = values.SizeText;
    Form2->DivisionText = values.DivisionText;
    Form2->ChamferText = values.ChamferText;
    Form2->ShowModal(palette);
    logLine(std::string("Accepted ") + (Form2->Accepted ? "1" : "0"));
}

void save(HWND palette)
{
    RECT frame;
    GetWindowRect(palette, &frame);
    // Needs Form2 to point to the dialog still, which holds as long as the message loop runs.
    const POINT dialog = Form2->place();
    SavePresets(beside("k731z.dat"), { { frame.left, frame.top }, { dialog.x, dialog.y } }, Presets);
}

LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // KeepFocus sees each message first, and one it reports as handled goes no further.
    if (winui::KeepFocus(window, message, wParam))
        return 0;
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kSettings)
            openSettings(window);
        else if (LOWORD(wParam) == kClose)
            DestroyWindow(window);
        return 0;
    // Both the close button and the title bar's close box end here. The window's handle is still
    // valid during WM_DESTROY, so save can read its place; a later call could not.
    case WM_DESTROY:
        save(window);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND makeHost(HINSTANCE instance, HWND owner)
{
    WNDCLASSW host {};
    host.lpfnWndProc = hostProcedure;
    host.hInstance = instance;
    host.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    host.lpszClassName = L"K731DialogHost";
    RegisterClassW(&host);
    // Made without WS_VISIBLE, so it stays hidden until WinMain shows it.
    const HWND window = CreateWindowExW(WS_EX_TOPMOST, L"K731DialogHost", L"k731 host",
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 600, 500, 200, 80, owner, nullptr, instance, nullptr);
    // For a child window the menu argument carries the control's id.
    CreateWindowExW(0, L"BUTTON", L"設定(&S)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 8, 8, 81, 25, window,
        reinterpret_cast<HMENU>(kSettings), instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"閉じる(&X)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 96, 8, 81, 25,
        window, reinterpret_cast<HMENU>(kClose), instance, nullptr);
    return window;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // The tab control's window class has to be registered before a window that uses it is created.
    INITCOMMONCONTROLSEX controls {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&controls);
    const HWND application = CreateWindowExW(
        0, L"STATIC", L"k731 host application", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    TForm2 dialog(instance, application);
    // Set before the message loop, because the host's procedure reaches the dialog through this
    // pointer. It is cleared after the loop, as the dialog is a local that ends with WinMain.
    Form2 = &dialog;
    const PresetLoad load = LoadPresets(beside("k731z.dat"));
    dialog.moveTo(load.positions.dialogLeft, load.positions.dialogTop);
    const HWND palette = makeHost(instance, application);
    // The owner is shown without being activated, so the activation goes to the palette shown
    // next.
    ShowWindow(application, SW_SHOWNOACTIVATE);
    ShowWindow(palette, SW_SHOW);
    const int code = winui::RunMessageLoop();
    Form2 = nullptr;
    return code;
}
