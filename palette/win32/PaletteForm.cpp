/*
 * Holds the form as constant tables and hands them out as spans, creating no window itself. The
 * window code makes the panels first, looks each one up by name, then creates that panel's
 * controls as its children, so their coordinates count from the panel's corner. Names tie the
 * tables to that code, which finds labels, lists and buttons by them, and the position in a table
 * is the panel's index.
 */
#include "PaletteForm.h"

#include <array>

#include <windows.h>
#include <commctrl.h>

#include "Panel.h"

namespace paletteform {

namespace {

using winui::ControlSpec;
using winui::kPanelClass;
using winui::kRaisedBevel;

constexpr DWORD kPanel = WS_VISIBLE | kRaisedBevel;
// A Japanese caption wraps at any character under SS_LEFT.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
// The user can type into these fields as well as pick; kFixed below allows picking only.
constexpr DWORD kEditable = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
constexpr DWORD kFixed = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// BS_NOTIFY: a button is the default one while it has the focus.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
// A drop-down list's height takes in its open list: eight rows of 13 pixels
// below the field.
constexpr int kListHeight = 127;

// The corners are provisional and the sizes count: they are read back from the windows for the
// arrangement, which at 96 dpi gives 185 by 246 stacked or 1054 by 41 side by side.
constexpr ControlSpec kPanels[] = {
    { kPanelClass, 101, "Panel1", kPanel, 0, { 0, 0, 185, 41 }, L"" },
    { kPanelClass, 102, "Panel2", kPanel, 0, { 0, 0, 185, 41 }, L"" },
    { kPanelClass, 103, "Panel3", kPanel, 0, { 0, 0, 185, 41 }, L"" },
    { kPanelClass, 104, "Panel4", kPanel, 0, { 0, 0, 129, 41 }, L"" },
    { kPanelClass, 105, "Panel5", kPanel, 0, { 0, 0, 185, 41 }, L"" },
    { kPanelClass, 106, "Panel6", kPanel, 0, { 0, 0, 185, 41 }, L"" },
};

// The header lies along the panel's top inside its bevel.
constexpr ControlSpec kPanel1[] = {
    { WC_STATICW, 201, "Label1", kLabel, 0, { 1, 1, 183, 13 }, L"２点オフセット" },
    { WC_STATICW, 202, "Label2", kLabel, 0, { 0, 20, 34, 13 }, L"X,Y：" },
    { WC_COMBOBOXW, 301, "ComboBox1", kEditable, 0, { 40, 16, 137, kListHeight }, L"" },
};
constexpr ControlSpec kPanel2[] = {
    { WC_STATICW, 208, "Label8", kLabel, 0, { 1, 1, 183, 13 }, L"サイズ指定" },
    { WC_STATICW, 209, "Label9", kLabel, 0, { 0, 20, 117, 13 }, L"基準点の配置方法：" },
    { WC_COMBOBOXW, 302, "ComboBox2", kFixed, 0, { 120, 16, 57, kListHeight }, L"" },
};
constexpr ControlSpec kPanel3[] = {
    { WC_STATICW, 207, "Label7", kLabel, 0, { 1, 1, 183, 13 }, L"サイズ指定" },
    { WC_STATICW, 210, "Label10", kLabel, 0, { 0, 20, 34, 13 }, L"X,Y：" },
    { WC_COMBOBOXW, 303, "ComboBox3", kEditable, 0, { 40, 16, 137, kListHeight }, L"" },
};
// This panel is narrower, but keeps the others' margins: the header is 129 - 2 = 127 wide, and the
// list ends at 56 + 65 = 121, 8 short of the edge.
constexpr ControlSpec kPanel4[] = {
    { WC_STATICW, 203, "Label3", kLabel, 0, { 1, 1, 127, 13 }, L"多重指定" },
    { WC_STATICW, 204, "Label4", kLabel, 0, { 0, 20, 52, 13 }, L"分割数：" },
    { WC_COMBOBOXW, 304, "ComboBox4", kEditable, 0, { 56, 16, 65, kListHeight }, L"" },
};
constexpr ControlSpec kPanel5[] = {
    { WC_STATICW, 205, "Label5", kLabel, 0, { 1, 1, 183, 13 }, L"面取・丸め指定" },
    { WC_STATICW, 206, "Label6", kLabel, 0, { 0, 20, 34, 13 }, L"X,Y：" },
    { WC_COMBOBOXW, 305, "ComboBox5", kEditable, 0, { 40, 16, 137, kListHeight }, L"" },
};
constexpr ControlSpec kPanel6[] = {
    { WC_BUTTONW, 401, "Button1", kButton, 0, { 8, 4, 81, 33 }, L"設定(&S)" },
    { WC_BUTTONW, 402, "Button2", kButton, 0, { 96, 4, 81, 33 }, L"閉じる(&X)" },
};

// Must keep the order of kPanels, since one index is used for both.
constexpr std::array<std::span<const ControlSpec>, kPanelCount> kPanelControls
    = { kPanel1, kPanel2, kPanel3, kPanel4, kPanel5, kPanel6 };

constexpr const char* kHeaders[] = { "Label1", "Label3", "Label5", "Label7", "Label8" };

// 左下 中下 右下 左中 中中 右中 左上 中上 右上
constexpr const char* kBasePoints[] = { "\x8D\xB6\x89\xBA", "\x92\x86\x89\xBA", "\x89\x45\x89\xBA", "\x8D\xB6\x92\x86",
    "\x92\x86\x92\x86", "\x89\x45\x92\x86", "\x8D\xB6\x8F\xE3", "\x92\x86\x8F\xE3", "\x89\x45\x8F\xE3" };

} // namespace

std::span<const ControlSpec> Panels()
{
    return kPanels;
}

std::span<const ControlSpec> PanelControls(int panel)
{
    // A negative index becomes a huge one in the cast, so at() throws for it as it does for 6.
    return kPanelControls.at(static_cast<std::size_t>(panel));
}

std::span<const char* const> Headers()
{
    return kHeaders;
}

std::span<const char* const> BasePoints()
{
    // An entry's position is the value stored when the user picks it, 0 to 8, so reordering would
    // change what saved values mean.
    return kBasePoints;
}

} // namespace paletteform
