#include "ListItems.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

#include "ByteListModel.h"
#include "QtText.h"

namespace {

const char* const kFieldBytes = "k731Bytes";

ByteListModel* modelOf(const QListView* list)
{
    return static_cast<ByteListModel*>(list->model());
}

} // namespace

// A list box keeps its one selected item: a click below the last item or a
// Ctrl+click, which would deselect it in a Qt list, leaves it selected.
void SetUpList(QListView* list)
{
    list->setModel(new ByteListModel(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QItemSelectionModel* selection = list->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, list,
        [list, selection](const QItemSelection&, const QItemSelection& deselected) {
            const QModelIndex current = list->currentIndex();
            if (selection->hasSelection() || !deselected.contains(current))
                return;
            const QSignalBlocker blocker(selection);
            selection->select(current, QItemSelectionModel::Select);
        });
}

int ItemCount(const QListView* list)
{
    return modelOf(list)->rowCount();
}

const std::vector<std::string>& ItemsOf(const QListView* list)
{
    return modelOf(list)->entries();
}

const std::string& ItemAt(const QListView* list, int row)
{
    return modelOf(list)->entry(row);
}

void SetItems(QListView* list, std::span<const std::string> items)
{
    const QSignalBlocker blocker(list->selectionModel());
    modelOf(list)->setEntries({ items.begin(), items.end() });
    list->selectionModel()->clear();
}

void AppendItem(QListView* list, const std::string& item)
{
    const QSignalBlocker blocker(list->selectionModel());
    modelOf(list)->append(item);
}

void ReplaceItem(QListView* list, int row, const std::string& item)
{
    modelOf(list)->replace(row, item);
}

void SwapItems(QListView* list, int row, int otherRow)
{
    modelOf(list)->swap(row, otherRow);
}

void RemoveItem(QListView* list, int row)
{
    const QSignalBlocker blocker(list->selectionModel());
    modelOf(list)->remove(row);
}

int SelectedRow(const QListView* list)
{
    const QModelIndex current = list->currentIndex();
    return current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
}

void SelectRow(QListView* list, int row)
{
    const QSignalBlocker blocker(list->selectionModel());
    if (row < 0)
        list->selectionModel()->clear();
    else
        list->selectionModel()->setCurrentIndex(modelOf(list)->index(row), QItemSelectionModel::ClearAndSelect);
}

std::string FieldBytes(const QLineEdit* field)
{
    return BytesOf(field->text(), field->property(kFieldBytes).toByteArray().toStdString());
}

void SetField(QLineEdit* field, const std::string& bytes)
{
    field->setProperty(kFieldBytes, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    field->setText(ToQString(bytes));
}
