/*
 * Creates the dialog's controls from constant tables, one table for each parent window, with
 * positions counted from that parent's corner. AddControls fills the Controls object, and Pages
 * and RadioItems then find windows in it by name, so they give nothing useful before it has run.
 * The captions, memo lines and tagged button lists are constant data and need no window. The names
 * tie it all together: the same strings stand in the tables, in the lists below them and in the
 * dialog's wiring.
 */
#include "Unit3zForm.h"

#include <string>

#include <commctrl.h>

#include "Colours.h"
#include "Panel.h"
#include "WideText.h"

namespace form2 {

namespace {

using winui::ControlSpec;
using winui::kPanelClass;

constexpr DWORD kVisible = WS_VISIBLE;
// SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter; the text stays
// on one line and is cut off at the label's edge.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Without ES_AUTOHSCROLL an edit box takes no more text than fits its width.
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
// Not the automatic kind: a click alone does not move the mark, so code has to set and clear it.
// The items are no tab stops.
constexpr DWORD kRadio = WS_VISIBLE | BS_RADIOBUTTON;
// LBS_NOTIFY makes the list box tell its parent about selections. LBS_NOINTEGRALHEIGHT keeps the
// height given in the table; otherwise the box would shrink to a whole number of rows.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// An extended style, so it belongs in the column after the ordinary style.
constexpr DWORD kSunken = WS_EX_CLIENTEDGE;

// The tab control comes before its pages, so that it lies above them.
constexpr ControlSpec kForm[] = {
    { WC_TABCONTROLW, 800, "PageControl1", WS_VISIBLE | WS_TABSTOP, 0, { 0, 0, 338, 254 }, L"" },
    // Placed over the page area by the page control.
    { kPanelClass, 701, "TabSheet1", 0, 0, {}, L"" },
    { kPanelClass, 702, "TabSheet2", 0, 0, {}, L"" },
    { kPanelClass, 703, "TabSheet3", 0, 0, {}, L"" },
    { kPanelClass, 704, "TabSheet4", 0, 0, {}, L"" },
    { kPanelClass, 705, "TabSheet5", 0, 0, {}, L"" },
    { kPanelClass, 601, "Panel1", kVisible, 0, { 0, 254, 338, 29 }, L"" },
};
// IDOK and IDCANCEL are the identifiers that the dialog's WM_COMMAND handling compares with.
// Button1 alone starts with the default style, which matches the button DefaultButton is told has
// it at the start.
constexpr ControlSpec kPanel1[] = {
    { WC_BUTTONW, IDOK, "Button1", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, { 8, 2, 89, 25 }, L"ＯＫ(&Y)" },
    { WC_BUTTONW, IDCANCEL, "Button2", kButton, 0, { 112, 2, 121, 25 }, L"キャンセル(&N)" },
};
// The radio buttons are siblings of their group box, not its children, so they are placed from the
// page's corner: the second item starts at 16 + 63 = 79. Their names are the group's name, a dot
// and an index from 0, which RadioItems depends on.
constexpr ControlSpec kTabSheet1[] = {
    { WC_BUTTONW, 410, "RadioGroup1", kGroup, 0, { 8, 8, 137, 41 }, L"画面タイプ" },
    { WC_BUTTONW, 411, "RadioGroup1.0", kRadio, 0, { 16, 22, 63, 23 }, L"横型" },
    { WC_BUTTONW, 412, "RadioGroup1.1", kRadio, 0, { 79, 22, 63, 23 }, L"縦型" },
    // Without a horizontal scroll bar and without word wrap, as a memo of long lines is.
    { WC_EDITW, 900, "Memo1", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL,
        kSunken, { 8, 56, 313, 161 }, L"" },
};

// A list tab: the list box, its move and delete buttons, then its item panel.
constexpr ControlSpec kTabSheet2[] = {
    { WC_STATICW, 501, "Label1", kLabel, 0, { 0, 0, 80, 13 }, L"データ一覧" },
    { WC_STATICW, 502, "Label2", kLabel, 0, { 144, 0, 80, 13 }, L"データ項目" },
    { WC_LISTBOXW, 301, "ListBox1", kList, kSunken, { 0, 16, 137, 185 }, L"" },
    { WC_BUTTONW, 103, "Button3", kButton, 0, { 0, 200, 41, 25 }, L"▲" },
    { WC_BUTTONW, 104, "Button4", kButton, 0, { 40, 200, 41, 25 }, L"▼" },
    { WC_BUTTONW, 105, "Button5", kButton, 0, { 80, 200, 57, 25 }, L"削除" },
    { kPanelClass, 602, "Panel2", kVisible, 0, { 144, 16, 185, 209 }, L"" },
};
// Laid out as the tab before. The three buttons overlap by one pixel, so that the row ends at 80 +
// 57 = 137, the width of the list box above it, and its bottom at 200 + 25 = 225 meets that of the
// panel, 16 + 209.
constexpr ControlSpec kTabSheet3[] = {
    { WC_STATICW, 504, "Label4", kLabel, 0, { 0, 0, 80, 13 }, L"データ一覧" },
    { WC_STATICW, 505, "Label5", kLabel, 0, { 144, 0, 80, 13 }, L"データ項目" },
    { WC_LISTBOXW, 302, "ListBox2", kList, kSunken, { 0, 16, 137, 185 }, L"" },
    { WC_BUTTONW, 108, "Button8", kButton, 0, { 0, 200, 41, 25 }, L"▲" },
    { WC_BUTTONW, 109, "Button9", kButton, 0, { 40, 200, 41, 25 }, L"▼" },
    { WC_BUTTONW, 110, "Button10", kButton, 0, { 80, 200, 57, 25 }, L"削除" },
    { kPanelClass, 603, "Panel3", kVisible, 0, { 144, 16, 185, 209 }, L"" },
};
// The list's number is one less than the numbers of its page and panel: TabSheet4 holds ListBox3
// and Panel4. The button tags go by the list's number.
constexpr ControlSpec kTabSheet4[] = {
    { WC_STATICW, 506, "Label6", kLabel, 0, { 0, 0, 80, 13 }, L"データ一覧" },
    { WC_STATICW, 507, "Label7", kLabel, 0, { 144, 0, 80, 13 }, L"データ項目" },
    { WC_LISTBOXW, 303, "ListBox3", kList, kSunken, { 0, 16, 137, 185 }, L"" },
    { WC_BUTTONW, 113, "Button13", kButton, 0, { 0, 200, 41, 25 }, L"▲" },
    { WC_BUTTONW, 114, "Button14", kButton, 0, { 40, 200, 41, 25 }, L"▼" },
    { WC_BUTTONW, 115, "Button15", kButton, 0, { 80, 200, 57, 25 }, L"削除" },
    { kPanelClass, 604, "Panel4", kVisible, 0, { 144, 16, 185, 209 }, L"" },
};
// Identifiers follow the names, as in the other tables: Button18 is 118, ListBox4 is 304, Label8
// is 508 and Panel5 is 605.
constexpr ControlSpec kTabSheet5[] = {
    { WC_STATICW, 508, "Label8", kLabel, 0, { 0, 0, 80, 13 }, L"データ一覧" },
    { WC_STATICW, 509, "Label9", kLabel, 0, { 144, 0, 80, 13 }, L"データ項目" },
    { WC_LISTBOXW, 304, "ListBox4", kList, kSunken, { 0, 16, 137, 185 }, L"" },
    { WC_BUTTONW, 118, "Button18", kButton, 0, { 0, 200, 41, 25 }, L"▲" },
    { WC_BUTTONW, 119, "Button19", kButton, 0, { 40, 200, 41, 25 }, L"▼" },
    { WC_BUTTONW, 120, "Button20", kButton, 0, { 80, 200, 57, 25 }, L"削除" },
    { kPanelClass, 605, "Panel5", kVisible, 0, { 144, 16, 185, 209 }, L"" },
};

// An X,Y item panel: each field before its unit group, whose items lie
// beside its frame in two columns, filled one after the other.
constexpr ControlSpec kPanel2[] = {
    { WC_STATICW, 503, "Label3", kLabel, 0, { 8, 12, 48, 13 }, L"X(横)：" },
    { WC_EDITW, 201, "Edit1", kEdit, kSunken, { 56, 8, 121, 20 }, L"" },
    { WC_BUTTONW, 420, "RadioGroup2", kGroup, 0, { 8, 32, 169, 57 }, L"単位" },
    { WC_BUTTONW, 421, "RadioGroup2.0", kRadio, 0, { 16, 46, 79, 19 }, L"実寸mm" },
    { WC_BUTTONW, 422, "RadioGroup2.1", kRadio, 0, { 16, 65, 79, 19 }, L"図寸mm" },
    { WC_BUTTONW, 423, "RadioGroup2.2", kRadio, 0, { 95, 46, 79, 19 }, L"実寸ｍ" },
    { WC_BUTTONW, 424, "RadioGroup2.3", kRadio, 0, { 95, 65, 79, 19 }, L"図寸ｍ" },
    { WC_STATICW, 510, "Label10", kLabel, 0, { 8, 100, 48, 13 }, L"Y(縦)：" },
    { WC_EDITW, 202, "Edit2", kEdit, kSunken, { 56, 96, 121, 20 }, L"" },
    { WC_BUTTONW, 430, "RadioGroup3", kGroup, 0, { 8, 120, 169, 57 }, L"単位" },
    { WC_BUTTONW, 431, "RadioGroup3.0", kRadio, 0, { 16, 134, 79, 19 }, L"実寸mm" },
    { WC_BUTTONW, 432, "RadioGroup3.1", kRadio, 0, { 16, 153, 79, 19 }, L"図寸mm" },
    { WC_BUTTONW, 433, "RadioGroup3.2", kRadio, 0, { 95, 134, 79, 19 }, L"実寸ｍ" },
    { WC_BUTTONW, 434, "RadioGroup3.3", kRadio, 0, { 95, 153, 79, 19 }, L"図寸ｍ" },
    { WC_BUTTONW, 106, "Button6", kButton, 0, { 8, 184, 81, 25 }, L"追加登録" },
    { WC_BUTTONW, 107, "Button7", kButton, 0, { 96, 184, 81, 25 }, L"編集登録" },
};
// The Y half repeats the X half 88 units lower, the field at 8 + 88 = 96 and the group at 32 + 88
// = 120. An item's identifier is 401 + 10 × group + index, so RadioGroup4.2 is 443; it stands at
// the top of the second column, 16 + 79 = 95.
constexpr ControlSpec kPanel3[] = {
    { WC_STATICW, 511, "Label11", kLabel, 0, { 8, 12, 48, 13 }, L"X(横)：" },
    { WC_EDITW, 203, "Edit3", kEdit, kSunken, { 56, 8, 121, 20 }, L"" },
    { WC_BUTTONW, 440, "RadioGroup4", kGroup, 0, { 8, 32, 169, 57 }, L"単位" },
    { WC_BUTTONW, 441, "RadioGroup4.0", kRadio, 0, { 16, 46, 79, 19 }, L"実寸mm" },
    { WC_BUTTONW, 442, "RadioGroup4.1", kRadio, 0, { 16, 65, 79, 19 }, L"図寸mm" },
    { WC_BUTTONW, 443, "RadioGroup4.2", kRadio, 0, { 95, 46, 79, 19 }, L"実寸ｍ" },
    { WC_BUTTONW, 444, "RadioGroup4.3", kRadio, 0, { 95, 65, 79, 19 }, L"図寸ｍ" },
    { WC_STATICW, 512, "Label12", kLabel, 0, { 8, 100, 48, 13 }, L"Y(縦)：" },
    { WC_EDITW, 204, "Edit4", kEdit, kSunken, { 56, 96, 121, 20 }, L"" },
    { WC_BUTTONW, 450, "RadioGroup5", kGroup, 0, { 8, 120, 169, 57 }, L"単位" },
    { WC_BUTTONW, 451, "RadioGroup5.0", kRadio, 0, { 16, 134, 79, 19 }, L"実寸mm" },
    { WC_BUTTONW, 452, "RadioGroup5.1", kRadio, 0, { 16, 153, 79, 19 }, L"図寸mm" },
    { WC_BUTTONW, 453, "RadioGroup5.2", kRadio, 0, { 95, 134, 79, 19 }, L"実寸ｍ" },
    { WC_BUTTONW, 454, "RadioGroup5.3", kRadio, 0, { 95, 153, 79, 19 }, L"図寸ｍ" },
    { WC_BUTTONW, 111, "Button11", kButton, 0, { 8, 184, 81, 25 }, L"追加登録" },
    { WC_BUTTONW, 112, "Button12", kButton, 0, { 96, 184, 81, 25 }, L"編集登録" },
};
// One number without a unit, so there is no radio group. The label is wider here, yet the field
// still ends at 64 + 113 = 177 like the others, and the buttons keep the place they have on the
// other panels.
constexpr ControlSpec kPanel4[] = {
    { WC_STATICW, 513, "Label13", kLabel, 0, { 8, 12, 56, 13 }, L"分割数：" },
    { WC_EDITW, 205, "Edit5", kEdit, kSunken, { 64, 8, 113, 20 }, L"" },
    { WC_BUTTONW, 116, "Button16", kButton, 0, { 8, 184, 81, 25 }, L"追加登録" },
    { WC_BUTTONW, 117, "Button17", kButton, 0, { 96, 184, 81, 25 }, L"編集登録" },
};
// Since the division panel has an edit box but no group, the numbers of fields and groups shift
// against each other: Edit1 goes with RadioGroup2 and Edit3 with RadioGroup4, but Edit6 with
// RadioGroup6.
constexpr ControlSpec kPanel5[] = {
    { WC_STATICW, 514, "Label14", kLabel, 0, { 8, 12, 48, 13 }, L"X(横)：" },
    { WC_EDITW, 206, "Edit6", kEdit, kSunken, { 56, 8, 121, 20 }, L"" },
    { WC_BUTTONW, 460, "RadioGroup6", kGroup, 0, { 8, 32, 169, 57 }, L"単位" },
    { WC_BUTTONW, 461, "RadioGroup6.0", kRadio, 0, { 16, 46, 79, 19 }, L"実寸mm" },
    { WC_BUTTONW, 462, "RadioGroup6.1", kRadio, 0, { 16, 65, 79, 19 }, L"図寸mm" },
    { WC_BUTTONW, 463, "RadioGroup6.2", kRadio, 0, { 95, 46, 79, 19 }, L"実寸ｍ" },
    { WC_BUTTONW, 464, "RadioGroup6.3", kRadio, 0, { 95, 65, 79, 19 }, L"図寸ｍ" },
    { WC_STATICW, 515, "Label15", kLabel, 0, { 8, 100, 48, 13 }, L"Y(縦)：" },
    { WC_EDITW, 207, "Edit7", kEdit, kSunken, { 56, 96, 121, 20 }, L"" },
    { WC_BUTTONW, 470, "RadioGroup7", kGroup, 0, { 8, 120, 169, 57 }, L"単位" },
    { WC_BUTTONW, 471, "RadioGroup7.0", kRadio, 0, { 16, 134, 79, 19 }, L"実寸mm" },
    { WC_BUTTONW, 472, "RadioGroup7.1", kRadio, 0, { 16, 153, 79, 19 }, L"図寸mm" },
    { WC_BUTTONW, 473, "RadioGroup7.2", kRadio, 0, { 95, 134, 79, 19 }, L"実寸ｍ" },
    { WC_BUTTONW, 474, "RadioGroup7.3", kRadio, 0, { 95, 153, 79, 19 }, L"図寸ｍ" },
    { WC_BUTTONW, 121, "Button21", kButton, 0, { 8, 184, 81, 25 }, L"追加登録" },
    { WC_BUTTONW, 122, "Button22", kButton, 0, { 96, 184, 81, 25 }, L"編集登録" },
};

// In the order of kPageNames, as the page control is given both lists. The digit after the
// ampersand is the access key; on the four list tabs it equals the list's number, so &3 opens the
// page of ListBox3.
constexpr const wchar_t* kTabCaptions[]
    = { L"全般(&0)", L"２点オフセット(&1)", L"サイズ指定(&2)", L"多重指定(&3)", L"面取・丸め指定(&4)" };

// Several lines begin with a full-width space.
constexpr const wchar_t* kMemoLines[] = {
    L"※各値入力では数式表現は使えません。",
    L"※入力画面でのX,Y値指定は、２つの値をカンマ(,)で",
    L"　区切って入力します。１値しか指定していない場合は",
    L"　X,Y同じ値として入力した事になります。",
    L"　",
    L"２点オフセットのX,Y値",
    L"　正の値は外側、負の値は内側へ作図されます。",
    L"　",
    L"サイズ指定のX,Y値",
    L"　0より大きい正の値で入力して下さい。",
    L"　",
    L"多重指定の分割数",
    L"　2以上の整数値で入力して下さい。",
    L"　",
    L"面取・丸め指定のX,Y値",
    L"　0より大きい正の値で入力して下さい。",
};

// The tag is the number of the list the button works on. The wiring stores it in the button's
// window; a click on Button8 therefore reaches Button3Click with tag 2 and moves the selected
// entry of the second list up.
constexpr TaggedButton kUpButtons[] = { { "Button3", 1 }, { "Button8", 2 }, { "Button13", 3 }, { "Button18", 4 } };
constexpr TaggedButton kDownButtons[] = { { "Button4", 1 }, { "Button9", 2 }, { "Button14", 3 }, { "Button19", 4 } };
// A wrong tag here would delete from another tab's list.
constexpr TaggedButton kDeleteButtons[] = { { "Button5", 1 }, { "Button10", 2 }, { "Button15", 3 }, { "Button20", 4 } };

// The order counts: it is the order in which Pages hands the windows to the page control.
constexpr const char* kPageNames[] = { "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5" };

// The parent is kept by name, not by handle, because Panel2 to Panel5 do not exist yet when the
// list of children is built.
struct Child {
    const char* parent;
    std::span<const ControlSpec> table;
};

} // namespace

// The pages take the form's white, the panels their light grey; labels,
// group boxes and radio buttons take their parent's.
void AddControls(HWND form, winui::Controls& controls, HFONT font)
{
    // First the tab control, the pages and Panel1, since the lookups below need them.
    controls.add(form, kForm, font);
    for (const char* page : kPageNames)
        winui::SetBackground(controls.find(page), winui::kWhite);
    // A parent must come before its children: the row for TabSheet2 creates Panel2, which a later
    // row fills. Names have to differ across all the tables, as they share one Controls object.
    const Child children[] = { { "Panel1", kPanel1 }, { "TabSheet1", kTabSheet1 }, { "TabSheet2", kTabSheet2 },
        { "TabSheet3", kTabSheet3 }, { "TabSheet4", kTabSheet4 }, { "TabSheet5", kTabSheet5 }, { "Panel2", kPanel2 },
        { "Panel3", kPanel3 }, { "Panel4", kPanel4 }, { "Panel5", kPanel5 } };
    for (const Child& child : children)
        controls.add(controls.find(child.parent), child.table, font);
    // Only after the loop, which creates four of these five panels.
    for (const char* panel : { "Panel1", "Panel2", "Panel3", "Panel4", "Panel5" })
        winui::SetBackground(controls.find(panel), winui::kPanelGrey);
}

// A view of static data, valid as long as the program runs.
std::span<const wchar_t* const> TabCaptions()
{
    return kTabCaptions;
}

// To be called after AddControls; page i belongs to caption i.
std::vector<HWND> Pages(const winui::Controls& controls)
{
    std::vector<HWND> pages;
    for (const char* page : kPageNames)
        pages.push_back(controls.find(page));
    return pages;
}

// The memo takes byte strings, so each wide line is converted on the way out.
std::vector<std::string> MemoLines()
{
    std::vector<std::string> lines;
    for (const wchar_t* line : kMemoLines)
        lines.push_back(winui::Cp932Of(line));
    return lines;
}

// Gives the items in index order, so that a position in the result is the item's index. Group 2
// gives four windows, RadioGroup2.0 to RadioGroup2.3, and group 1 gives two.
std::vector<HWND> RadioItems(const winui::Controls& controls, int group)
{
    std::vector<HWND> items;
    // The dot keeps the group box itself, which has the bare name, out of the result.
    const std::string name = "RadioGroup" + std::to_string(group) + ".";
    // Stops at the first index with no window, so a gap in the numbering would hide the items
    // after it.
    for (int i = 0; HWND item = controls.find(name + std::to_string(i)); ++i)
        items.push_back(item);
    return items;
}

// wireButtons gives all of these the one handler Button3Click, which tells them apart by tag.
std::span<const TaggedButton> UpButtons()
{
    return kUpButtons;
}

// Shared by Button4Click, which moves the other way.
std::span<const TaggedButton> DownButtons()
{
    return kDownButtons;
}

// Shared by Button5Click.
std::span<const TaggedButton> DeleteButtons()
{
    return kDeleteButtons;
}

} // namespace form2
