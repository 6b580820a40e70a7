// The Win32 kit's controls on real windows of this process: what the
// program sets raises nothing and keeps what it must keep, controls come
// from their tables at their places for a DPI, and a radio group and a
// list box keep their one checked and selected item.

#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "ByteEdit.h"
#include "ByteListBox.h"
#include "ControlTable.h"
#include "EditableComboBox.h"
#include "FixedComboBox.h"
#include "RadioGroup.h"
#include "TestTexts.h"
#include "WideText.h"
#include "WindowFixture.h"

namespace {

using winui::ControlSpec;

const std::string kNotCp932 = "xy\x81\x7F";

constexpr ControlSpec kControls[] = {
    { WC_COMBOBOXW, 1, "ComboBox1", WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, { 40, 16, 137, 120 }, L"" },
    { WC_COMBOBOXW, 2, "ComboBox2", WS_VISIBLE | CBS_DROPDOWNLIST, 0, { 120, 16, 57, 120 }, L"" },
    { WC_EDITW, 3, "Edit1", WS_VISIBLE | ES_AUTOHSCROLL, 0, { 56, 8, 121, 21 }, L"" },
    { WC_LISTBOXW, 4, "ListBox1", WS_VISIBLE | LBS_NOTIFY, 0, { 0, 16, 137, 185 }, L"" },
    { WC_BUTTONW, 5, "Item0", WS_VISIBLE | BS_RADIOBUTTON, 0, { 16, 46, 76, 17 }, L"実寸mm" },
    { WC_BUTTONW, 6, "Item1", WS_VISIBLE | BS_RADIOBUTTON, 0, { 96, 46, 76, 17 }, L"図寸mm" },
    { WC_BUTTONW, 7, "Item2", WS_VISIBLE | BS_RADIOBUTTON, 0, { 16, 66, 76, 17 }, L"実寸ｍ" },
};

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

std::pair<DWORD, DWORD> selectionOf(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return { start, end };
}

HWND fieldOf(HWND combo)
{
    COMBOBOXINFO info {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    return info.hwndItem;
}

class KitControls : public testing::Test {
protected:
    void SetUp() override
    {
        m_form = CreateTestWindow(Api::Wide, u"kit controls", WS_OVERLAPPEDWINDOW, 0, nullptr);
        ASSERT_NE(m_form, nullptr);
        m_controls.add(m_form, kControls, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    }
    void TearDown() override { DestroyWindow(m_form); }

    HWND control(const char* name) const { return m_controls.find(name); }

    HWND m_form = nullptr;
    winui::Controls m_controls;
};

TEST_F(KitControls, AreMadeFromTheTableAtTheirPlacesForTheDpi)
{
    const auto placeOf = [&](const char* name) {
        RECT rect;
        GetWindowRect(control(name), &rect);
        MapWindowPoints(nullptr, m_form, reinterpret_cast<POINT*>(&rect), 2);
        return std::vector<LONG> { rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top };
    };
    EXPECT_EQ(placeOf("Edit1"), (std::vector<LONG> { 56, 8, 121, 21 }));
    EXPECT_EQ(GetDlgCtrlID(control("ListBox1")), 4);
    EXPECT_EQ(winui::WindowTextOf(control("Item1")), L"図寸mm");
    EXPECT_EQ(control("ListBox2"), nullptr);
    // At 144 dpi each edge is half as far again, rounded: the right edge
    // 56 + 121 = 177 to 266, the bottom 8 + 21 = 29 to 44.
    m_controls.rescale(144, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_EQ(placeOf("Edit1"), (std::vector<LONG> { 84, 12, 182, 32 }));
}

TEST_F(KitControls, WhatTheProgramSetsRaisesNothing)
{
    int reports = 0;
    winui::EditableComboBox comboBox1(control("ComboBox1"));
    winui::FixedComboBox comboBox2(control("ComboBox2"));
    winui::ByteListBox listBox1(control("ListBox1"));
    comboBox1.onUserChanged([&](const std::string&) { ++reports; });
    comboBox2.onUserSelected([&](int) { ++reports; });
    listBox1.onUserSelected([&](int) { ++reports; });
    comboBox1.setItems({ texts::kUnspecified, "Abc" });
    comboBox1.setBytes("Abc");
    comboBox1.setBytes("");
    comboBox2.setItems(std::vector<std::string> { "a", "b" });
    comboBox2.setItemIndex(1);
    comboBox2.setItemIndex(-1);
    listBox1.setItems(std::vector<std::string> { "a", "b" });
    listBox1.selectRow(1);
    listBox1.append("c");
    listBox1.swap(0, 1);
    listBox1.remove(2);
    pump();
    EXPECT_EQ(reports, 0);
    // A change of the user's is reported once, after its message.
    SendMessageW(fieldOf(control("ComboBox1")), WM_CHAR, L'z', 0);
    EXPECT_EQ(reports, 0);
    pump();
    EXPECT_EQ(reports, 1);
}

TEST_F(KitControls, NewItemsLeaveTheFieldsTextCaretAndSelection)
{
    winui::EditableComboBox comboBox1(control("ComboBox1"));
    comboBox1.setBytes("1234");
    const HWND field = fieldOf(control("ComboBox1"));
    SendMessageW(field, EM_SETSEL, 1, 3);
    comboBox1.setItems({ texts::kUnspecified, "1" });
    EXPECT_EQ(winui::WindowTextOf(field), L"1234");
    EXPECT_EQ(selectionOf(field), std::make_pair(DWORD { 1 }, DWORD { 3 }));
    EXPECT_EQ(SendMessageW(control("ComboBox1"), CB_GETCOUNT, 0, 0), 2);
}

TEST_F(KitControls, ATextKeepsTheBytesTheProgramGaveUntilItIsEdited)
{
    winui::EditableComboBox comboBox1(control("ComboBox1"));
    winui::ByteEdit edit1(control("Edit1"));
    comboBox1.setBytes(kNotCp932);
    edit1.setBytes(kNotCp932);
    EXPECT_EQ(comboBox1.bytes(), kNotCp932);
    EXPECT_EQ(edit1.bytes(), kNotCp932);
    SetWindowTextW(control("Edit1"), L"xy・z");
    EXPECT_EQ(edit1.bytes(), "xy\x81\x45z");
    // An item that shows the text gives its own bytes.
    comboBox1.setItems({ "\x81\x7F" });
    SetWindowTextW(fieldOf(control("ComboBox1")), L"・");
    EXPECT_EQ(comboBox1.bytes(), "\x81\x7F");
}

TEST_F(KitControls, ARadioGroupChecksOneItemWhichAloneIsATabStop)
{
    winui::RadioGroup group({ control("Item0"), control("Item1"), control("Item2") });
    const auto state = [&] {
        std::string checked;
        for (const char* item : { "Item0", "Item1", "Item2" }) {
            const bool stop = (GetWindowLongW(control(item), GWL_STYLE) & WS_TABSTOP) != 0;
            checked += SendMessageW(control(item), BM_GETCHECK, 0, 0) == BST_CHECKED ? (stop ? 'X' : '!')
                                                                                     : (stop ? 't' : '.');
        }
        return checked;
    };
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_EQ(state(), "t..") << "none checked: the first is the stop";
    group.setItemIndex(1);
    EXPECT_EQ(state(), ".X.");
    group.setItemIndex(7);
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_EQ(state(), "..X");
    SendMessageW(control("Item0"), BM_CLICK, 0, 0);
    EXPECT_EQ(state(), "X..");
    group.setItemIndex(-1);
    EXPECT_EQ(state(), "t..");
}

TEST_F(KitControls, AListBoxKeepsItsSelectedRowThroughChangesOfItsItems)
{
    winui::ByteListBox list(control("ListBox1"));
    list.setItems(std::vector<std::string> { "a", "b", "c" });
    EXPECT_EQ(list.selectedRow(), -1);
    list.selectRow(1);
    list.replace(1, kNotCp932);
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(list.item(1), kNotCp932);
    list.swap(1, 2);
    EXPECT_EQ(list.selectedRow(), 1) << "the row stays selected, now holding c";
    EXPECT_EQ(list.items(), (std::vector<std::string> { "a", "c", kNotCp932 }));
    list.remove(0);
    EXPECT_EQ(list.items(), (std::vector<std::string> { "c", kNotCp932 }));
    EXPECT_EQ(SendMessageW(control("ListBox1"), LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(control("ListBox1"), LB_GETITEMHEIGHT, 0, 0), 13);
}

} // namespace
