#include "ByteListModel.h"

#include <algorithm>
#include <utility>

void ByteListModel::setEntries(std::span<const std::string> entries)
{
    beginResetModel();
    std::vector<std::string>().swap(m_own);
    m_owned = false;
    m_entries = entries;
    endResetModel();
}

// The entries given are copied once, at the list's first change.
std::vector<std::string>& ByteListModel::own()
{
    if (!m_owned) {
        m_own.assign(m_entries.begin(), m_entries.end());
        m_owned = true;
    }
    return m_own;
}

void ByteListModel::append(const std::string& entry)
{
    const int row = count();
    std::vector<std::string>& entries = own();
    beginInsertRows(QModelIndex(), row, row);
    entries.push_back(entry);
    m_entries = entries;
    endInsertRows();
}

void ByteListModel::replace(int row, const std::string& entry)
{
    std::vector<std::string>& entries = own();
    entries[static_cast<std::size_t>(row)] = entry;
    m_entries = entries;
    emit dataChanged(index(row), index(row));
}

void ByteListModel::swap(int row, int otherRow)
{
    std::vector<std::string>& entries = own();
    std::swap(entries[static_cast<std::size_t>(row)], entries[static_cast<std::size_t>(otherRow)]);
    m_entries = entries;
    emit dataChanged(index(std::min(row, otherRow)), index(std::max(row, otherRow)));
}

void ByteListModel::remove(int row)
{
    std::vector<std::string>& entries = own();
    beginRemoveRows(QModelIndex(), row, row);
    entries.erase(entries.begin() + row);
    m_entries = entries;
    endRemoveRows();
}

int ByteListModel::count() const
{
    return static_cast<int>(m_entries.size());
}

const std::string& ByteListModel::entry(int row) const
{
    static const std::string none;
    return row >= 0 && row < count() ? m_entries[static_cast<std::size_t>(row)] : none;
}
