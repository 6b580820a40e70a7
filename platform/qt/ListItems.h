#pragma once

// The dialog's list boxes and edit fields hold code page 932 bytes: each item
// and each field keeps the exact bytes it was given until it is changed.
// Changes made here are the program's: they raise no click of the list.

#include <span>
#include <string>
#include <vector>

class QLineEdit;
class QListView;

// Gives the list box its model of items.
void SetUpList(QListView* list);

int ItemCount(const QListView* list);
const std::vector<std::string>& ItemsOf(const QListView* list);
const std::string& ItemAt(const QListView* list, int row);
// Fills the list with no item selected.
void SetItems(QListView* list, std::span<const std::string> items);
void AppendItem(QListView* list, const std::string& item);
void ReplaceItem(QListView* list, int row, const std::string& item);
void SwapItems(QListView* list, int row, int otherRow);
void RemoveItem(QListView* list, int row);
// The row of the selected item, or -1 when none is selected.
int SelectedRow(const QListView* list);
// Selects the row, or nothing for -1.
void SelectRow(QListView* list, int row);

std::string FieldBytes(const QLineEdit* field);
void SetField(QLineEdit* field, const std::string& bytes);
