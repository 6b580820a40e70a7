#pragma once

// The dialog's list boxes and edit fields hold code page 932 bytes: each item
// and each field keeps the exact bytes it was given until it is changed.

#include <span>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

std::vector<std::string> ItemsOf(const QListWidget* list);
std::string ItemAt(const QListWidget* list, int row);
void SetItems(QListWidget* list, std::span<const std::string> items);
void AppendItem(QListWidget* list, const std::string& item);
void ReplaceItem(QListWidget* list, int row, const std::string& item);
// The row of the selected item, or -1 when none is selected.
int SelectedRow(const QListWidget* list);
void SelectRow(QListWidget* list, int row);
void SwapItems(QListWidget* list, int row, int otherRow);

std::string FieldBytes(const QLineEdit* field);
void SetField(QLineEdit* field, const std::string& bytes);
