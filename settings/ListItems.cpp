#include "ListItems.h"

#include "platform/QtText.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr int kBytesRole = Qt::UserRole;
const char* const kFieldBytes = "k731Bytes";

QByteArray toByteArray(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string itemBytes(const QListWidgetItem* item)
{
    return item->data(kBytesRole).toByteArray().toStdString();
}

QListWidgetItem* makeItem(const std::string& bytes)
{
    auto* item = new QListWidgetItem(ToQString(bytes));
    item->setData(kBytesRole, toByteArray(bytes));
    return item;
}

} // namespace

std::vector<std::string> ItemsOf(const QListWidget* list)
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(list->count()));
    for (int row = 0; row < list->count(); ++row)
        items.push_back(itemBytes(list->item(row)));
    return items;
}

std::string ItemAt(const QListWidget* list, int row)
{
    return itemBytes(list->item(row));
}

void SetItems(QListWidget* list, std::span<const std::string> items)
{
    list->clear();
    list->setUpdatesEnabled(false);
    for (const std::string& item : items)
        list->addItem(makeItem(item));
    list->setUpdatesEnabled(true);
}

void AppendItem(QListWidget* list, const std::string& item)
{
    list->addItem(makeItem(item));
}

void ReplaceItem(QListWidget* list, int row, const std::string& item)
{
    QListWidgetItem* target = list->item(row);
    target->setText(ToQString(item));
    target->setData(kBytesRole, toByteArray(item));
}

int SelectedRow(const QListWidget* list)
{
    const QListWidgetItem* current = list->currentItem();
    return current && current->isSelected() ? list->row(current) : -1;
}

void SelectRow(QListWidget* list, int row)
{
    if (row < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void SwapItems(QListWidget* list, int row, int otherRow)
{
    const std::string first = itemBytes(list->item(row));
    ReplaceItem(list, row, itemBytes(list->item(otherRow)));
    ReplaceItem(list, otherRow, first);
}

std::string FieldBytes(const QLineEdit* field)
{
    return BytesOf(field->text(), field->property(kFieldBytes).toByteArray().toStdString());
}

void SetField(QLineEdit* field, const std::string& bytes)
{
    field->setProperty(kFieldBytes, toByteArray(bytes));
    field->setText(ToQString(bytes));
}
