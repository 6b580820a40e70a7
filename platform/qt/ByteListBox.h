#pragma once

// A list box of code page 932 texts as the classic control is: items 13
// pixels high, one selected item at most, which a click below the items or
// a Ctrl+click does not take away, and a view that follows the selection
// wherever it is set. Each item keeps the exact bytes it was given; a whole
// list is read where it lies until the list's first change. The program's
// changes raise no userSelected; a click on an item, or a move of the
// selection with the keyboard, does.

#include <span>
#include <string>

#include <QListView>

#include "ProgramChange.h"

class ByteListModel;

class ByteListBox final : public QListView {
    Q_OBJECT
public:
    explicit ByteListBox(QWidget* parent = nullptr);

    int count() const;
    std::span<const std::string> items() const;
    const std::string& item(int row) const;
    // Fills the list with no item selected. The items must stay as they are
    // until the next setItems or the list's first change.
    void setItems(std::span<const std::string> items);
    void append(const std::string& item);
    void replace(int row, const std::string& item);
    void swap(int row, int otherRow);
    void remove(int row);
    // The row of the selected item, or -1 when none is selected.
    int selectedRow() const;
    // Selects the row and shows it, or selects nothing for -1.
    void selectRow(int row);

signals:
    void userSelected();

private:
    void keepSelection(const QItemSelection& deselected);

    ByteListModel* m_items;
    ProgramChanges m_programChanges;
};
