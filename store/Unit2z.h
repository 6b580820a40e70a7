#pragma once

// The preset store: the one state that the palette and the settings dialog
// share, program-wide from start to end. Each count is what readers go by;
// a count below 1 reads as an empty list, and no count exceeds its list.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

extern std::string ExeDir; // ends with the path separator
extern std::int32_t ScreenType; // 0 horizontal, any other value vertical
extern std::int32_t OffsetCount;
extern std::int32_t SizeCount;
extern std::int32_t DivisionCount;
extern std::int32_t ChamferCount;
extern std::vector<std::string> OffsetList;
extern std::vector<std::string> SizeList;
extern std::vector<std::string> DivisionList;
extern std::vector<std::string> ChamferList;

// One preset list: its count and its entries. Each window keeps its own
// table of the controls that show the lists, in this order.
struct PresetList {
    std::int32_t& count;
    std::vector<std::string>& list;
};

// The four lists in the order of the preset file: offset, size, division, chamfer.
extern const std::array<PresetList, 4> PresetLists;

// The store as one argument, for the code that takes it whole.
struct PresetStore {
    const std::int32_t& screenType;
    const std::array<PresetList, 4>& lists;
};
extern const PresetStore Presets;

// Empties the orientation, counts and lists; ExeDir stays.
void ClearPresets();

// The entries a reader takes: entries 0 to count - 1, none for a count below 1.
std::span<const std::string> PresetEntries(const PresetList& preset);

// Stores a count with its list, as every writer must: the list is sized to the count.
void StorePresets(const PresetList& preset, std::vector<std::string> entries);
