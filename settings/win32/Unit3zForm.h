#pragma once

// The settings dialog's form: its controls with their numbered names,
// control ids, places at 96 dpi and captions, in Tab order, and the
// colours of its pages and panels.

#include <span>
#include <string>
#include <vector>

#include <windows.h>

#include "ControlTable.h"

namespace form2 {

inline constexpr int kClientWidth = 338;
inline constexpr int kClientHeight = 283;
// Where the dialog opens until the preset file gives another place.
inline constexpr POINT kDesignedPlace { 193, 115 };

// Makes every control of the form under it, in the font.
void AddControls(HWND form, winui::Controls& controls, HFONT font);

// PageControl1's tabs, and the pages (TabSheet1 to TabSheet5) they show.
std::span<const wchar_t* const> TabCaptions();
std::vector<HWND> Pages(const winui::Controls& controls);
// The input rules that Memo1 states, one code page 932 text a line.
std::vector<std::string> MemoLines();
// A radio group's items, in item order.
std::vector<HWND> RadioItems(const winui::Controls& controls, int group);

// The move and delete buttons of the four list tabs, and the list each names by its Tag.
struct TaggedButton {
    const char* name;
    int tag;
};
std::span<const TaggedButton> UpButtons();
std::span<const TaggedButton> DownButtons();
std::span<const TaggedButton> DeleteButtons();

} // namespace form2
