#include "ByteRowModel.h"

#include "QtText.h"

int ByteRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ByteRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return ToQString(entry(index.row()));
    return {};
}
