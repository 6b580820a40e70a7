#pragma once

// A list box (LISTBOX with LBS_NOTIFY) of code page 932 texts, rows 13
// pixels high, one selected item at most; each item keeps the exact bytes
// it was given. A click on an item or a move of the selection with the
// keyboard runs the user-selected handler; the program's changes do not.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

#include "ItemRows.h"
#include "Subclass.h"

namespace winui {

class ByteListBox final {
public:
    explicit ByteListBox(HWND list);
    ByteListBox(const ByteListBox&) = delete;
    ByteListBox& operator=(const ByteListBox&) = delete;

    HWND handle() const { return m_list; }
    void onUserSelected(std::function<void(int row)> handler);

    int count() const { return static_cast<int>(m_items.size()); }
    const std::vector<std::string>& items() const { return m_items; }
    const std::string& item(int row) const;
    // Fills the list with no item selected.
    void setItems(std::span<const std::string> items);
    void append(const std::string& item);
    // A selected row stays selected, with its new item.
    void replace(int row, const std::string& item);
    void swap(int row, int otherRow);
    // A selected row that is removed leaves none selected.
    void remove(int row);
    // The selected row, or -1 when none is.
    int selectedRow() const;
    // Selects the row and scrolls it into view, or selects none for -1.
    void selectRow(int row);

private:
    void put(int row, const std::string& item);

    HWND m_list;
    std::vector<std::string> m_items;
    std::function<void(int)> m_userSelected;
    FixedRows m_rows;
    Notifications m_notifications;
};

} // namespace winui
