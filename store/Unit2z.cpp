#include "Unit2z.h"

#include <algorithm>

std::string ExeDir;
std::int32_t ScreenType = 0;
std::int32_t OffsetCount = 0;
std::int32_t SizeCount = 0;
std::int32_t DivisionCount = 0;
std::int32_t ChamferCount = 0;
std::vector<std::string> OffsetList;
std::vector<std::string> SizeList;
std::vector<std::string> DivisionList;
std::vector<std::string> ChamferList;

void ClearPresets()
{
    ScreenType = 0;
    OffsetCount = SizeCount = DivisionCount = ChamferCount = 0;
    // Swap rather than clear, so the strings' memory is released too.
    std::vector<std::string>().swap(OffsetList);
    std::vector<std::string>().swap(SizeList);
    std::vector<std::string>().swap(DivisionList);
    std::vector<std::string>().swap(ChamferList);
}

std::span<const std::string> PresetEntries(std::int32_t count, const std::vector<std::string>& list)
{
    if (count < 1)
        return {};
    return std::span(list).first(std::min(static_cast<std::size_t>(count), list.size()));
}

void StorePresets(std::int32_t& count, std::vector<std::string>& list, std::vector<std::string> entries)
{
    count = static_cast<std::int32_t>(entries.size());
    list = std::move(entries);
}
