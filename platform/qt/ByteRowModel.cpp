#include "ByteRowModel.h"

#include <algorithm>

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

// Code page 932 shows ASCII bytes as themselves and any other byte as no
// ASCII character, so an ASCII text is shown by exactly its own bytes, and
// only the other rows need converting.
int ByteRowModel::find(const QString& text) const
{
    const bool ascii = isAscii(text);
    const std::string asciiBytes = ascii ? text.toLatin1().toStdString() : std::string();
    for (int row = 0; row < count(); ++row) {
        const std::string& bytes = entry(row);
        if (ascii ? bytes == asciiBytes : !isAscii(bytes) && ToQString(bytes) == text)
            return row;
    }
    return -1;
}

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
