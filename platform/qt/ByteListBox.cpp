#include "ByteListBox.h"

#include "ByteListModel.h"
#include "FixedRowDelegate.h"

ByteListBox::ByteListBox(QWidget* parent)
    : QListView(parent)
    , m_items(new ByteListModel(this))
{
    setModel(m_items);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedRowDelegate(kItemRowHeight, this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection&, const QItemSelection& deselected) { keepSelection(deselected); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_programChanges.underWay())
            emit userSelected();
    });
    connect(this, &QListView::clicked, this, &ByteListBox::userSelected);
}

// A Qt list lets a click below the items or a Ctrl+click deselect the item;
// the classic one keeps it selected.
void ByteListBox::keepSelection(const QItemSelection& deselected)
{
    const QModelIndex current = currentIndex();
    if (m_programChanges.underWay() || selectionModel()->hasSelection() || !deselected.contains(current))
        return;
    const ProgramChange change(m_programChanges);
    selectionModel()->select(current, QItemSelectionModel::Select);
}

int ByteListBox::count() const
{
    return m_items->rowCount();
}

std::span<const std::string> ByteListBox::items() const
{
    return m_items->entries();
}

const std::string& ByteListBox::item(int row) const
{
    return m_items->entry(row);
}

void ByteListBox::setItems(std::span<const std::string> items)
{
    const ProgramChange change(m_programChanges);
    m_items->setEntries(items);
    selectionModel()->clear();
}

void ByteListBox::append(const std::string& item)
{
    const ProgramChange change(m_programChanges);
    m_items->append(item);
}

void ByteListBox::replace(int row, const std::string& item)
{
    const ProgramChange change(m_programChanges);
    m_items->replace(row, item);
}

void ByteListBox::swap(int row, int otherRow)
{
    const ProgramChange change(m_programChanges);
    m_items->swap(row, otherRow);
}

void ByteListBox::remove(int row)
{
    const ProgramChange change(m_programChanges);
    m_items->remove(row);
}

int ByteListBox::selectedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void ByteListBox::selectRow(int row)
{
    const ProgramChange change(m_programChanges);
    if (row < 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_items->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}
