/*
 * Pairs a list box with a vector of the exact byte strings, row for row: the control shows the
 * wide text made from the bytes, and reads are answered from the vector. A change to the items is
 * made in both, so that one index means the same row in either. The selection lives in the control
 * alone and is asked for when needed.
 */
#include "ByteListBox.h"

#include <utility>

#include "WideText.h"

namespace winui {

// LB_SETCURSEL notifies nothing, so each selection change notified is the user's.
ByteListBox::ByteListBox(HWND list)
    : m_list(list)
    , m_rows(list, list)
    , m_notifications(list, [this](UINT code, LPARAM) {
        if (code == LBN_SELCHANGE && m_userSelected)
            m_userSelected(selectedRow());
    })
{
}

void ByteListBox::onUserSelected(std::function<void(int row)> handler)
{
    m_userSelected = std::move(handler);
}

const std::string& ByteListBox::item(int row) const
{
    // The return is a reference, so a row out of range, -1 included, needs an empty string that
    // outlives the call.
    static const std::string none;
    return row >= 0 && row < count() ? m_items[static_cast<std::size_t>(row)] : none;
}

void ByteListBox::setItems(std::span<const std::string> items)
{
    m_items.assign(items.begin(), items.end());
    SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : m_items)
        SendToClass(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(item).c_str()));
    // Rows added while drawing was off were not painted, so the list is invalidated once it is on
    // again.
    SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_list, nullptr, TRUE);
}

void ByteListBox::append(const std::string& item)
{
    m_items.push_back(item);
    SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(item).c_str()));
}

// A list box has no message that changes a row's text, so the row is deleted and inserted again at
// its index. That drops the selection if the row had it; callers check the range first and select
// again afterwards.
void ByteListBox::put(int row, const std::string& item)
{
    m_items[static_cast<std::size_t>(row)] = item;
    SendMessageW(m_list, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    SendMessageW(m_list, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(WideOf(item).c_str()));
}

void ByteListBox::replace(int row, const std::string& item)
{
    if (row < 0 || row >= count())
        return;
    const int selected = selectedRow();
    put(row, item);
    if (selected == row)
        selectRow(row);
}

void ByteListBox::swap(int row, int otherRow)
{
    if (row < 0 || row >= count() || otherRow < 0 || otherRow >= count())
        return;
    const int selected = selectedRow();
    // A copy, since the first put overwrites this row before the second one needs it.
    const std::string first = m_items[static_cast<std::size_t>(row)];
    put(row, m_items[static_cast<std::size_t>(otherRow)]);
    put(otherRow, first);
    // The selection stays with the row number, not the item: with row 2 selected, swap(2, 3)
    // leaves row 2 selected, now with the item from row 3.
    if (selected == row || selected == otherRow)
        selectRow(selected);
}

void ByteListBox::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    m_items.erase(m_items.begin() + row);
    SendMessageW(m_list, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
}

int ByteListBox::selectedRow() const
{
    return static_cast<int>(SendMessageW(m_list, LB_GETCURSEL, 0, 0));
}

void ByteListBox::selectRow(int row)
{
    SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

} // namespace winui
