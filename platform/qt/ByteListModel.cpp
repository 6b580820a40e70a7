#include "ByteListModel.h"

#include <algorithm>
#include <utility>

#include "QtText.h"

void ByteListModel::setEntries(std::vector<std::string> entries)
{
    beginResetModel();
    m_bytes = std::move(entries);
    m_texts.clear();
    m_texts.reserve(m_bytes.size());
    for (const std::string& entry : m_bytes)
        m_texts.push_back(ToQString(entry));
    endResetModel();
}

void ByteListModel::append(const std::string& entry)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_bytes.push_back(entry);
    m_texts.push_back(ToQString(entry));
    endInsertRows();
}

void ByteListModel::replace(int row, const std::string& entry)
{
    m_bytes[static_cast<std::size_t>(row)] = entry;
    m_texts[static_cast<std::size_t>(row)] = ToQString(entry);
    emit dataChanged(index(row), index(row));
}

void ByteListModel::swap(int row, int otherRow)
{
    std::swap(m_bytes[static_cast<std::size_t>(row)], m_bytes[static_cast<std::size_t>(otherRow)]);
    std::swap(m_texts[static_cast<std::size_t>(row)], m_texts[static_cast<std::size_t>(otherRow)]);
    emit dataChanged(index(std::min(row, otherRow)), index(std::max(row, otherRow)));
}

void ByteListModel::remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_bytes.erase(m_bytes.begin() + row);
    m_texts.erase(m_texts.begin() + row);
    endRemoveRows();
}

int ByteListModel::find(const QString& text) const
{
    const auto found = std::find(m_texts.begin(), m_texts.end(), text);
    return found == m_texts.end() ? -1 : static_cast<int>(found - m_texts.begin());
}

int ByteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_bytes.size());
}

QVariant ByteListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_texts[static_cast<std::size_t>(index.row())];
    return {};
}
