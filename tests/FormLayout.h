#pragma once

// Where the controls of both forms stand in their windows' client areas, as
// the forms are designed; a tab sheet's contents begin where the classic
// style puts them, below the tab row and inside the page's frame.

#include "WindowImage.h"

namespace layout {

constexpr Rect Moved(Rect r, int dx, int dy)
{
    return { r.x + dx, r.y + dy, r.width, r.height };
}

// The horizontal palette: the six panels side by side, 41 pixels high.
constexpr int kPanelLeft[6] = { 0, 185, 370, 555, 684, 869 };
constexpr int kPanelWidth[6] = { 185, 185, 185, 129, 185, 185 };
constexpr Rect kComboBox1 { 40, 16, 137, 21 };
constexpr Rect kComboBox2 = Moved({ 120, 16, 57, 21 }, kPanelLeft[1], 0);
constexpr Rect kComboBox3 = Moved({ 40, 16, 137, 21 }, kPanelLeft[2], 0);
constexpr Rect kComboBox4 = Moved({ 56, 16, 65, 21 }, kPanelLeft[3], 0);
constexpr Rect kComboBox5 = Moved({ 40, 16, 137, 21 }, kPanelLeft[4], 0);
constexpr Rect kSettingsButton = Moved({ 8, 4, 81, 33 }, kPanelLeft[5], 0);
constexpr Rect kCloseButton = Moved({ 96, 4, 81, 33 }, kPanelLeft[5], 0);

// The dialog: the tab row, the sheet's origin, and the button bar.
constexpr Rect kTabRow { 0, 0, 338, 22 };
constexpr int kSheetX = 2;
constexpr int kSheetY = 22;
constexpr Rect OnSheet(Rect r)
{
    return Moved(r, kSheetX, kSheetY);
}
constexpr Rect kOkButton { 8, 256, 89, 25 };
constexpr Rect kCancelButton { 112, 256, 121, 25 };

// The general sheet.
constexpr Rect kOrientationGroup = OnSheet({ 8, 8, 137, 41 });
constexpr Rect kMemo = OnSheet({ 8, 56, 313, 161 });

// A list sheet, and its item panel at 144, 16.
constexpr Rect kListBox = OnSheet({ 0, 16, 137, 185 });
constexpr Rect kUpButton = OnSheet({ 0, 200, 41, 25 });
constexpr Rect kDownButton = OnSheet({ 40, 200, 41, 25 });
constexpr Rect kDeleteButton = OnSheet({ 80, 200, 57, 25 });
constexpr Rect InPanel(Rect r)
{
    return OnSheet(Moved(r, 144, 16));
}
constexpr Rect kItemPanel = OnSheet({ 144, 16, 185, 209 });
constexpr Rect kXField = InPanel({ 56, 8, 121, 20 });
constexpr Rect kXUnitGroup = InPanel({ 8, 32, 169, 57 });
constexpr Rect kYField = InPanel({ 56, 96, 121, 20 });
constexpr Rect kYUnitGroup = InPanel({ 8, 120, 169, 57 });
constexpr Rect kDivisionField = InPanel({ 64, 8, 113, 20 });
constexpr Rect kAddButton = InPanel({ 8, 184, 81, 25 });
constexpr Rect kEditButton = InPanel({ 96, 184, 81, 25 });

// A classic radio group's items: columns of equal width from 8 pixels in,
// filled one after the other, the rows sharing the height below the caption.
constexpr Rect UnitItem(Rect group, int index)
{
    return { group.x + 8 + index / 2 * 79, group.y + 14 + index % 2 * 19, 79, 19 };
}
constexpr Rect OrientationItem(int index)
{
    return { kOrientationGroup.x + 8 + index * 63, kOrientationGroup.y + 14, 63, 23 };
}

constexpr int Centre(int start, int size)
{
    return start + size / 2;
}

} // namespace layout
