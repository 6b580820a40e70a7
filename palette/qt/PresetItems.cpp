#include "PresetItems.h"

#include "ExchangeFile.h"
#include "Unit2z.h"

PresetItems::PresetItems(const PresetList& preset, QObject* parent)
    : ByteRowModel(parent)
    , m_preset(preset)
{
}

void PresetItems::reload()
{
    beginResetModel();
    m_count = 1 + static_cast<int>(PresetEntries(m_preset).size());
    endResetModel();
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
