#include "ByteListModel.h"

#include <algorithm>
#include <utility>

#include "QtText.h"

namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

void ByteListModel::setEntries(std::vector<std::string> entries)
{
    beginResetModel();
    m_bytes = std::move(entries);
    endResetModel();
}

void ByteListModel::append(const std::string& entry)
{
    const int row = rowCount();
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

// Code page 932 shows ASCII bytes as themselves and any other byte as no
// ASCII character, so an ASCII text is shown by exactly its own bytes, and
// only the other rows need converting.
int ByteListModel::find(const QString& text) const
{
    const bool ascii = isAscii(text);
    const std::string asciiBytes = ascii ? text.toLatin1().toStdString() : std::string();
    const auto shows = [&](const std::string& entry) {
        return ascii ? entry == asciiBytes : !isAscii(entry) && ToQString(entry) == text;
    };
    const auto found = std::find_if(m_bytes.begin(), m_bytes.end(), shows);
    return found == m_bytes.end() ? -1 : static_cast<int>(found - m_bytes.begin());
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
        return ToQString(m_bytes[static_cast<std::size_t>(index.row())]);
    return {};
}
