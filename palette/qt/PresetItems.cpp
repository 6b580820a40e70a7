#include "PresetItems.h"

#include <algorithm>

#include "ExchangeFile.h"
#include "Unit2z.h"

PresetItems::PresetItems(const PresetList& preset, QObject* parent)
    : ByteRowModel(parent)
    , m_preset(preset)
{
}

// Row by row rather than as a reset, and "(無指定)" stays: a drop-down list
// would empty its field at a reset and take its first item as its own.
void PresetItems::reload()
{
    const int before = m_count;
    const int after = 1 + static_cast<int>(PresetEntries(m_preset).size());
    if (after < before) {
        beginRemoveRows(QModelIndex(), after, before - 1);
        m_count = after;
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows(QModelIndex(), before, after - 1);
        m_count = after;
        endInsertRows();
    }
    if (std::min(before, after) > 1)
        emit dataChanged(index(1), index(std::min(before, after) - 1));
}

int PresetItems::count() const
{
    return m_count;
}

const std::string& PresetItems::entry(int row) const
{
    static const std::string none;
    if (row == 0)
        return kUnspecified;
    const auto entries = PresetEntries(m_preset);
    return row > 0 && static_cast<std::size_t>(row) <= entries.size() ? entries[static_cast<std::size_t>(row) - 1]
                                                                      : none;
}
