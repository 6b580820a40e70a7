#pragma once

// The lists of the classic controls: rows 13 pixels high at 96 dpi, scaled
// to the window's DPI, kept so when a new font would size them by itself;
// and a drop-down list's items, filled without touching its field.

#include <span>
#include <string>

#include <windows.h>

#include "Subclass.h"

namespace winui {

inline constexpr int kItemRowHeight = 13;

class FixedRows final {
public:
    // The list's rows; fontOwner is the window whose WM_SETFONT resizes
    // them: the list itself, or the drop-down list that holds it.
    FixedRows(HWND fontOwner, HWND list);

private:
    void fit() const;

    HWND m_list;
    Subclass m_fontOwner;
};

// The drop-down list's own list box.
HWND ListOfComboBox(HWND combo);
// Replaces the items of a drop-down list; its field keeps its text, caret
// and selection, and nothing is notified.
void FillComboItems(HWND combo, std::span<const std::string> items);

} // namespace winui
