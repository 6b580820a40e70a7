#include "ByteListModel.h"

#include <algorithm>
#include <utility>

void ByteListModel::setEntries(std::vector<std::string> entries)
{
    beginResetModel();
    m_bytes = std::move(entries);
    endResetModel();
}

void ByteListModel::append(const std::string& entry)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    m_bytes.push_back(entry);
    endInsertRows();
}

void ByteListModel::replace(int row, const std::string& entry)
{
    m_bytes[static_cast<std::size_t>(row)] = entry;
    emit dataChanged(index(row), index(row));
}

void ByteListModel::swap(int row, int otherRow)
{
    std::swap(m_bytes[static_cast<std::size_t>(row)], m_bytes[static_cast<std::size_t>(otherRow)]);
    emit dataChanged(index(std::min(row, otherRow)), index(std::max(row, otherRow)));
}

void ByteListModel::remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_bytes.erase(m_bytes.begin() + row);
    endRemoveRows();
}

int ByteListModel::count() const
{
    return static_cast<int>(m_bytes.size());
}

const std::string& ByteListModel::entry(int row) const
{
    static const std::string none;
    return row >= 0 && row < count() ? m_bytes[static_cast<std::size_t>(row)] : none;
}
