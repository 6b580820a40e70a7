// k731_kit_window.exe: one window with a control of each kind of the Win32
// kit, made from tables as the forms are, for the Wine process tests to
// drive with real input and read from outside. Every notification that
// reaches it is written as a line to kit.log beside the executable:
// "ComboBox1 BYTES" (hexadecimal), "ComboBox2 INDEX", "ListBox1 ROW",
// "Button1", "Button6", "IDOK", "IDCANCEL". A second window, "k731 kit
// other", is there to be activated instead.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "ByteEdit.h"
#include "ByteListBox.h"
#include "Colours.h"
#include "ControlTable.h"
#include "EditableComboBox.h"
#include "FixedComboBox.h"
#include "FocusKeeper.h"
#include "FormFont.h"
#include "InputMethod.h"
#include "LineFile.h"
#include "Memo.h"
#include "MessageLoop.h"
#include "PageControl.h"
#include "Panel.h"
#include "PushButton.h"
#include "RadioGroup.h"

namespace {

using winui::ControlSpec;
using winui::kPanelClass;
using winui::kRaisedBevel;

constexpr DWORD kVisible = WS_VISIBLE;
// SS_NOPREFIX shows an "&" as it is instead of underlining the next letter.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kStop = WS_VISIBLE | WS_TABSTOP;

// Rectangles are left, top, width and height within the parent: Panel2 starts at 185, where Panel1
// ends, and Panel3 reaches from 41 to 41 + 209 = 250, the client height that WinMain asks for. The
// names are the keys by which find gives the controls.
constexpr ControlSpec kForm[] = {
    { kPanelClass, 101, "Panel1", kVisible | kRaisedBevel, 0, { 0, 0, 185, 41 }, L"" },
    { kPanelClass, 102, "Panel2", kVisible | kRaisedBevel, 0, { 185, 0, 185, 41 }, L"" },
    { kPanelClass, 103, "Panel3", kVisible, 0, { 0, 41, 185, 209 }, L"" },
    { WC_TABCONTROLW, 104, "PageControl1", kStop, 0, { 190, 45, 300, 200 }, L"" },
    // Placed over the page control's page area by the page control.
    { kPanelClass, 105, "TabSheet1", 0, 0, {}, L"" },
    { kPanelClass, 106, "TabSheet2", 0, 0, {}, L"" },
    { WC_BUTTONW, 107, "Button1", kStop | BS_PUSHBUTTON, 0, { 375, 4, 81, 33 }, L"設定(&S)" },
    { WC_BUTTONW, 108, "Button2", kStop | BS_PUSHBUTTON, 0, { 462, 4, 81, 33 }, L"閉じる(&X)" },
};
// A combo box's height includes its dropped list, so the 127 is not the height of the closed
// field.
constexpr ControlSpec kPanel1[] = {
    { WC_STATICW, 201, "Label1", kLabel, 0, { 1, 1, 183, 13 }, L"２点オフセット" },
    { WC_STATICW, 202, "Label2", kLabel, 0, { 0, 20, 34, 13 }, L"X,Y：" },
    { WC_COMBOBOXW, 203, "ComboBox1", kStop | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, { 40, 16, 137, 127 },
        L"" },
};
constexpr ControlSpec kPanel2[] = {
    { WC_STATICW, 301, "Label8", kLabel, 0, { 1, 1, 183, 13 }, L"サイズ指定" },
    { WC_STATICW, 302, "Label9", kLabel, 0, { 0, 20, 117, 13 }, L"基準点の配置方法：" },
    { WC_COMBOBOXW, 303, "ComboBox2", kStop | WS_VSCROLL | CBS_DROPDOWNLIST, 0, { 120, 16, 57, 127 }, L"" },
};
// The radio buttons are siblings of the group box, not its children, so their places count from
// Panel3: 16, 46 lies 8, 14 inside the box at 8, 32. With BS_RADIOBUTTON Windows does not move the
// mark on a click; the program has to.
constexpr ControlSpec kPanel3[] = {
    { WC_STATICW, 401, "Label3", kLabel, 0, { 8, 12, 48, 13 }, L"X(横)：" },
    { WC_EDITW, 402, "Edit1", kStop | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, { 56, 8, 121, 21 }, L"" },
    { WC_BUTTONW, 403, "RadioGroup2", kVisible | BS_GROUPBOX, 0, { 8, 32, 169, 57 }, L"単位" },
    { WC_BUTTONW, 404, "RadioGroup2.0", kVisible | BS_RADIOBUTTON, 0, { 16, 46, 76, 17 }, L"実寸mm" },
    { WC_BUTTONW, 405, "RadioGroup2.1", kVisible | BS_RADIOBUTTON, 0, { 96, 46, 76, 17 }, L"図寸mm" },
    { WC_BUTTONW, 406, "RadioGroup2.2", kVisible | BS_RADIOBUTTON, 0, { 16, 66, 76, 17 }, L"実寸ｍ" },
    { WC_BUTTONW, 407, "RadioGroup2.3", kVisible | BS_RADIOBUTTON, 0, { 96, 66, 76, 17 }, L"図寸ｍ" },
    { WC_BUTTONW, 408, "Button6", kStop | BS_PUSHBUTTON, 0, { 8, 184, 81, 25 }, L"追加登録(&A)" },
};
constexpr ControlSpec kTabSheet1[] = {
    { WC_EDITW, 501, "Memo1", kStop | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
        { 8, 8, 270, 150 }, L"" },
};
// Without LBS_NOTIFY the list box would not tell its parent of a new selection.
// LBS_NOINTEGRALHEIGHT keeps the height given here instead of cutting it to whole rows.
constexpr ControlSpec kTabSheet2[] = {
    { WC_LISTBOXW, 601, "ListBox1", kStop | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE,
        { 8, 8, 137, 150 }, L"" },
};
// In the order of the sheets that Parts hands to the page control.
constexpr const wchar_t* kTabCaptions[] = { L"全般(&0)", L"一覧(&1)" };

const std::string kUnset = "(\x96\xB3\x8E\x77\x92\xE8)"; // "(無指定)"
// 81 7F: a lead byte before a byte that ends no character.
const std::string kNotCp932 = "xy\x81\x7F";

void logLine(const std::string& line)
{
    // Worked out once, at the first line logged. The file is opened and closed for each line, so
    // that a test can read it while the window is still up.
    static const std::string path = FolderOf(ExecutablePath()) + "kit.log";
    if (std::FILE* log = std::fopen(path.c_str(), "ab")) {
        std::fputs((line + "\n").c_str(), log);
        std::fclose(log);
    }
}

std::string hex(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    // Each byte gives two digits, the high half first: "q" is 0x71 and gives "71". The casts
    // matter where char is signed: 0x81 would be -127, and shifted by 4 it would index digits at
    // -8.
    for (const char c : bytes) {
        text += digits[static_cast<unsigned char>(c) >> 4];
        text += digits[static_cast<unsigned char>(c) & 15];
    }
    // Empty bytes become "-", so the log line keeps its second word: "ComboBox1 -".
    return text.empty() ? "-" : text;
}

// Fills an existing window with the controls of the tables and joins them to handlers that write
// to the log. It does not create or destroy the window itself.
class KitWindow final {
public:
    explicit KitWindow(HWND window)
        : m_window(window)
        , m_font(winui::DpiOf(window))
    {
        // The panels and tab sheets come first, because the later tables look them up by name as
        // parents of their own controls.
        m_controls.add(window, kForm, m_font.handle());
        for (const char* panel : { "Panel1", "Panel2" })
            winui::SetBackground(find(panel), winui::kWhite);
        for (const char* panel : { "Panel3", "TabSheet1", "TabSheet2" })
            winui::SetBackground(find(panel), winui::kPanelGrey);
        m_controls.add(find("Panel1"), kPanel1, m_font.handle());
        m_controls.add(find("Panel2"), kPanel2, m_font.handle());
        m_controls.add(find("Panel3"), kPanel3, m_font.handle());
        m_controls.add(find("TabSheet1"), kTabSheet1, m_font.handle());
        m_controls.add(find("TabSheet2"), kTabSheet2, m_font.handle());
        for (const char* label : { "Label1", "Label8" })
            winui::SetBackground(find(label), winui::kSkyBlue);
        winui::DisableInputMethod(find("ComboBox2"));
        // Comes last, since Parts looks up its controls by name. The pointer makes this possible:
        // a plain member would be constructed before this body has created any control.
        m_parts = std::make_unique<Parts>(*this);
    }

    HWND find(const char* name) const { return m_controls.find(name); }

private:
    // The wrappers around the controls the tests drive. The names looked up here have to match the
    // tables.
    struct Parts {
        // Button2's handler copies the window's handle instead of keeping a reference to w, while
        // the other button handlers need no state at all.
        explicit Parts(const KitWindow& w)
            : comboBox1(w.find("ComboBox1"))
            , comboBox2(w.find("ComboBox2"))
            , edit1(w.find("Edit1"))
            , radioGroup2({ w.find("RadioGroup2.0"), w.find("RadioGroup2.1"), w.find("RadioGroup2.2"),
                  w.find("RadioGroup2.3") })
            , pageControl1(w.find("PageControl1"), kTabCaptions, { w.find("TabSheet1"), w.find("TabSheet2") })
            , memo1(w.find("Memo1"))
            , listBox1(w.find("ListBox1"))
            , button1(w.find("Button1"), [] { logLine("Button1"); })
            , button2(w.find("Button2"), [window = w.m_window] { DestroyWindow(window); })
            , button6(w.find("Button6"), [] { logLine("Button6"); })
        {
            // The starting values go in before onUserChanged attaches the handler, so none is
            // there yet to log them. The same order is kept for ComboBox2 and ListBox1 below.
            comboBox1.setItems({ kUnset, "Abc", kNotCp932, "mm5" });
            comboBox1.setBytes("q");
            comboBox1.onUserChanged([](const std::string& bytes) { logLine("ComboBox1 " + hex(bytes)); });
            const std::vector<std::string> basePoints = { "\x8D\xB6\x89\xBA", "\x92\x86\x89\xBA", "\x89\x45\x89\xBA" };
            comboBox2.setItems(basePoints);
            comboBox2.setItemIndex(0);
            comboBox2.onUserSelected([](int index) { logLine("ComboBox2 " + std::to_string(index)); });
            // An edit, a combo box item and a list box item share these bytes, so that a test can
            // compare how each kind of control holds a text that is not valid in code page 932.
            edit1.setBytes(kNotCp932);
            radioGroup2.setItemIndex(1);
            const std::vector<std::string> lines = { "\x81\xA6\x8A\x65\x92\x6C", "\x81\x40", "line 3" };
            memo1.setLines(lines);
            const std::vector<std::string> items = { "10,20", "30", kNotCp932 };
            listBox1.setItems(items);
            listBox1.onUserSelected([](int row) { logLine("ListBox1 " + std::to_string(row)); });
        }

        winui::EditableComboBox comboBox1;
        winui::FixedComboBox comboBox2;
        winui::ByteEdit edit1;
        winui::RadioGroup radioGroup2;
        winui::PageControl pageControl1;
        winui::Memo memo1;
        winui::ByteListBox listBox1;
        winui::PushButton button1;
        winui::PushButton button2;
        winui::PushButton button6;
    };

    // Members are destroyed in reverse order: the parts first, then the controls, and last the
    // font whose handle the controls were given.
    HWND m_window;
    winui::FormFont m_font;
    winui::Controls m_controls;
    std::unique_ptr<Parts> m_parts;
};

LRESULT CALLBACK kitProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Has to come before the switch, as a message it handles must not reach the cases below.
    if (winui::KeepFocus(window, message, wParam))
        return 0;
    switch (message) {
    case WM_COMMAND:
        // IDOK and IDCANCEL are 1 and 2, and the tables' ids start at 101, so no control is
        // mistaken for them. Other commands are not logged here; the handlers set in Parts write
        // those lines.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            logLine(LOWORD(wParam) == IDOK ? "IDOK" : "IDCANCEL");
        return 0;
    case WM_CTLCOLORSTATIC:
        // lParam is the child about to be drawn and wParam its device context; the brush returned
        // paints its background.
        return reinterpret_cast<LRESULT>(
            winui::ColourChild(window, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
    // Both windows are of this class, so closing either one ends the message loop, and the program
    // with it.
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND makeWindow(const wchar_t* title, int left, int top, int width, int height)
{
    // The initialiser runs at the first call only. makeWindow is called twice, and registering the
    // same class again would fail.
    static const bool registered = [] {
        WNDCLASSW kit {};
        kit.lpfnWndProc = kitProcedure;
        kit.hInstance = GetModuleHandleW(nullptr);
        kit.hbrBackground = winui::BrushOf(winui::kWhite);
        kit.lpszClassName = L"K731KitWindow";
        return RegisterClassW(&kit) != 0;
    }();
    (void)registered;
    // width and height are meant for the client area, because the tables place controls in it. The
    // frame is grown around them, which makes left and top negative, so the outer size is the
    // difference of the edges: for 548 by 250 the window is larger by its borders and title bar.
    RECT frame { 0, 0, width, height };
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    return CreateWindowExW(0, L"K731KitWindow", title, style, left, top, frame.right - frame.left,
        frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&controls);
    const HWND other = makeWindow(L"k731 kit other", 600, 420, 160, 60);
    // Created hidden and filled by KitWindow before ShowWindow, so it first appears with its
    // controls in place.
    const HWND window = makeWindow(L"k731 kit", 40, 40, 548, 250);
    const KitWindow kit(window);
    // Shown without activation, so that the kit window shown next is the active one and the other
    // is left to be activated by a test.
    ShowWindow(other, SW_SHOWNOACTIVATE);
    ShowWindow(window, SW_SHOW);
    const int code = winui::RunMessageLoop();
    // This window has no owner, so it does not go when the kit window is destroyed. The quit
    // message its WM_DESTROY posts comes after the loop and is not read.
    DestroyWindow(other);
    return code;
}
