#include "PresetEditing.h"

#include <array>
#include <cstdint>

#include "EntryChecks.h"
#include "MyFunc.h"
#include "Unit2z.h"

namespace {

// The list boxes in the store's order: offset, size, division, chamfer.
std::array<ListControl*, 4> listsOf(const DialogControls& dialog)
{
    return { &dialog.offset.list, &dialog.size.list, &dialog.division.list, &dialog.chamfer.list };
}

bool pairItem(const PairTab& tab, std::string& item)
{
    switch (PairItem(tab.x.bytes(), tab.xUnit.itemIndex(), tab.y.bytes(), tab.yUnit.itemIndex(), item)) {
    case PairFault::X:
        tab.x.refuse();
        return false;
    case PairFault::Y:
        tab.y.refuse();
        return false;
    case PairFault::None:
        break;
    }
    return true;
}

// The selected row of a list that holds items, or -1.
int selectedItem(const ListControl& list)
{
    return list.count() > 0 ? list.selectedRow() : -1;
}

bool divisionItem(const DivisionTab& tab, std::string& item)
{
    if (DivisionItem(tab.field.bytes(), item))
        return true;
    tab.field.refuse();
    return false;
}

} // namespace

void FillDialog(const DialogControls& dialog, const std::string& offsetText, const std::string& sizeText,
    const std::string& divisionText, const std::string& chamferText)
{
    dialog.screenType.setItemIndex(ScreenType);
    const auto lists = listsOf(dialog);
    for (std::size_t i = 0; i < lists.size(); ++i)
        lists[i]->setItems(PresetEntries(PresetLists[i]));
    ShowPairItem(dialog.offset, offsetText);
    ShowPairItem(dialog.size, sizeText);
    ShowDivisionItem(dialog.division, divisionText);
    ShowPairItem(dialog.chamfer, chamferText);
}

void StoreDialog(const DialogControls& dialog)
{
    ScreenType = dialog.screenType.itemIndex();
    const auto lists = listsOf(dialog);
    // Storing replaces the entries that an unchanged list reads: it reads
    // the stored ones from then on.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        StorePresets(PresetLists[i], lists[i]->items());
        lists[i]->setItems(PresetEntries(PresetLists[i]));
    }
}

void ShowPairItem(const PairTab& tab, const std::string& text)
{
    std::array<std::string, 2> parts;
    if (SplitCommaText(text, parts) == 1)
        parts[1] = parts[0];
    std::string value;
    std::int32_t unit = 0;
    SplitValueUnit(parts[0], value, unit);
    tab.xUnit.setItemIndex(unit);
    tab.x.setBytes(value);
    SplitValueUnit(parts[1], value, unit);
    tab.yUnit.setItemIndex(unit);
    tab.y.setBytes(value);
}

void ShowDivisionItem(const DivisionTab& tab, const std::string& text)
{
    tab.field.setBytes(text);
}

ListControl* ListOfTag(const DialogControls& dialog, int tag)
{
    const auto lists = listsOf(dialog);
    return tag >= 1 && tag <= static_cast<int>(lists.size()) ? lists[static_cast<std::size_t>(tag) - 1] : nullptr;
}

void MoveSelected(ListControl* list, int step)
{
    if (!list || list->count() < 2)
        return;
    const int row = list->selectedRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list->count())
        return;
    list->swap(row, target);
    list->selectRow(target);
}

void DeleteSelected(ListControl* list)
{
    const int row = list ? selectedItem(*list) : -1;
    if (row < 0)
        return;
    list->remove(row);
    list->selectRow(-1);
}

void ShowSelected(const PairTab& tab)
{
    if (const int row = selectedItem(tab.list); row >= 0)
        ShowPairItem(tab, tab.list.item(row));
}

void ShowSelected(const DivisionTab& tab)
{
    if (const int row = selectedItem(tab.list); row >= 0)
        ShowDivisionItem(tab, tab.list.item(row));
}

void AddPair(const PairTab& tab)
{
    std::string item;
    if (tab.list.count() < kMaxListItems && pairItem(tab, item))
        tab.list.append(item);
}

void EditPair(const PairTab& tab)
{
    const int row = selectedItem(tab.list);
    std::string item;
    if (row >= 0 && pairItem(tab, item))
        tab.list.replace(row, item);
}

void AddDivision(const DivisionTab& tab)
{
    std::string item;
    if (tab.list.count() < kMaxListItems && divisionItem(tab, item))
        tab.list.append(item);
}

void EditDivision(const DivisionTab& tab)
{
    const int row = selectedItem(tab.list);
    std::string item;
    if (row >= 0 && divisionItem(tab, item))
        tab.list.replace(row, item);
}
