#pragma once

// The settings dialog's rules, once for every front end. The dialog works
// on copies: showing fills its controls from the store, the editing changes
// only the list boxes, and OK stores them back.

#include <string>

#include "DialogControls.h"

// Showing: the orientation and the four lists from the store, none of them
// with a selected item, and the palette's four texts in the item panels.
void FillDialog(const DialogControls& dialog, const std::string& offsetText, const std::string& sizeText,
    const std::string& divisionText, const std::string& chamferText);
// OK: the orientation and the four lists, as the controls hold them, into the store.
void StoreDialog(const DialogControls& dialog);

// An X,Y text in a tab's fields and unit groups; a single value stands for
// X and Y alike.
void ShowPairItem(const PairTab& tab, const std::string& text);
void ShowDivisionItem(const DivisionTab& tab, const std::string& text);

// The list that a move or delete button names by its Tag, 1 to 4; none for another.
ListControl* ListOfTag(const DialogControls& dialog, int tag);
// "▲" (step -1) and "▼" (step 1): the selected item changes place with its
// neighbour and stays selected; at either end nothing happens.
void MoveSelected(ListControl* list, int step);
// "削除": the selected item goes, and nothing is selected afterwards.
void DeleteSelected(ListControl* list);

// A click on an item, or a move of the selection by key: the item in the panel.
void ShowSelected(const PairTab& tab);
void ShowSelected(const DivisionTab& tab);

// "追加登録" and "編集登録": a checked entry appended, or in place of the
// selected item; a refused one sends the focus to the field at fault.
void AddPair(const PairTab& tab);
void EditPair(const PairTab& tab);
void AddDivision(const DivisionTab& tab);
void EditDivision(const DivisionTab& tab);
