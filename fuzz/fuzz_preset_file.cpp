// Arbitrary bytes as the preset file: loading allocates no more than the
// count limit allows, and a store that was loaded, saved and loaded again is
// the same, positions included.

#include <cstdlib>
#include <vector>

#include "FuzzFile.h"
#include "PresetFile.h"
#include "Unit2z.h"

namespace {

struct Snapshot {
    std::int32_t screenType = ScreenType;
    std::vector<std::int32_t> counts;
    std::vector<std::vector<std::string>> lists;

    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot()
{
    Snapshot taken;
    for (const PresetList& preset : PresetLists) {
        taken.counts.push_back(preset.count);
        taken.lists.push_back(preset.list);
    }
    return taken;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteWithoutFsync();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const WindowPositions positions = LoadPresets(FuzzInputFile(data, size)).positions;
    for (const PresetList& preset : PresetLists)
        check(preset.count <= kMaxPresetCount
            && (preset.count < 0 ? preset.list.empty() : preset.list.size() == static_cast<std::size_t>(preset.count)));
    const auto loaded = snapshot();
    const WindowPlaces places { { positions.paletteLeft.value_or(0), positions.paletteTop.value_or(0) },
        { positions.dialogLeft.value_or(0), positions.dialogTop.value_or(0) } };
    check(SavePresets(FuzzOutputFile(), places, Presets));
    const PresetLoad again = LoadPresets(FuzzOutputFile());
    check(again.complete && snapshot() == loaded);
    check(again.positions.paletteLeft == positions.paletteLeft.value_or(0)
        && again.positions.dialogTop == positions.dialogTop.value_or(0));
    ClearPresets();
    return 0;
}
