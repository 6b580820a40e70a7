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

const std::array<PresetList, 4> PresetLists = { {
    { OffsetCount, OffsetList },
    { SizeCount, SizeList },
    { DivisionCount, DivisionList },
    { ChamferCount, ChamferList },
} };

const PresetStore Presets = { ScreenType, PresetLists };

void ClearPresets()
{
    ScreenType = 0;
    for (const PresetList& preset : PresetLists) {
        preset.count = 0;
        // Swap rather than clear, so the strings' memory is released too.
        std::vector<std::string>().swap(preset.list);
    }
}

std::span<const std::string> PresetEntries(const PresetList& preset)
{
    if (preset.count < 1)
        return {};
    return std::span(preset.list).first(std::min(static_cast<std::size_t>(preset.count), preset.list.size()));
}

void StorePresets(const PresetList& preset, std::vector<std::string> entries)
{
    preset.count = static_cast<std::int32_t>(entries.size());
    preset.list = std::move(entries);
}
