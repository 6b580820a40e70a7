/*
 * Holds list rows at a fixed height and refills a combo box through its inner list box. The height
 * is set at construction and again after each font change.
 */
#include "ItemRows.h"

#include "Dpi.h"
#include "WideText.h"

namespace winui {

FixedRows::FixedRows(HWND fontOwner, HWND list)
    : m_list(list)
    , m_fontOwner(fontOwner, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        // The control takes the font first, as its own handling may size the rows again and undo a
        // height set earlier.
        const LRESULT result = m_fontOwner.next(message, wParam, lParam);
        if (message == WM_SETFONT)
            fit();
        return result;
    })
{
    fit();
}

void FixedRows::fit() const
{
    SendMessageW(m_list, LB_SETITEMHEIGHT, 0, Scale(kItemRowHeight, DpiOf(m_list)));
}

HWND ListOfComboBox(HWND combo)
{
    COMBOBOXINFO info {};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

// CB_RESETCONTENT would empty the field too, so the list is emptied itself.
void FillComboItems(HWND combo, std::span<const std::string> items)
{
    const HWND list = ListOfComboBox(combo);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::size_t bytes = 0;
    // An upper bound: code page 932 text has at least as many bytes as UTF-16 units. "abc" and
    // "de" count 4 + 3 = 7 units, terminators included.
    for (const std::string& item : items)
        bytes += item.size() + 1;
    SendMessageW(combo, CB_INITSTORAGE, items.size(), static_cast<LPARAM>(bytes * sizeof(wchar_t)));
    for (const std::string& item : items)
        SendToClass(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(item).c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

} // namespace winui
