#pragma once

// A fixed drop-down list (CBS_DROPDOWNLIST) of code page 932 texts: the
// user can only pick one of its items. The user-selected handler runs once
// for each item the user picks, with the mouse or the keyboard, in the
// closed list and in the open one; setting the items or the selection from
// the program raises nothing.

#include <functional>
#include <span>
#include <string>

#include <windows.h>

#include "ItemRows.h"
#include "Subclass.h"
#include "UserChanges.h"

namespace winui {

class FixedComboBox final {
public:
    explicit FixedComboBox(HWND combo);
    FixedComboBox(const FixedComboBox&) = delete;
    FixedComboBox& operator=(const FixedComboBox&) = delete;

    HWND handle() const { return m_combo; }
    void onUserSelected(std::function<void(int index)> handler);

    void setItems(std::span<const std::string> items);
    // The selected item, or -1 when none is.
    int itemIndex() const;
    // Selects the item; an index outside the items selects none.
    void setItemIndex(int index);

private:
    HWND m_combo;
    std::function<void(int)> m_userSelected;
    UserChanges m_changes;
    FixedRows m_rows;
    Subclass m_keys;
    Notifications m_notifications;
};

} // namespace winui
