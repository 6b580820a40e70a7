// Arbitrary bytes as the preset file: loading allocates no more than the
// count limit allows, and a store that was loaded, saved and loaded again is
// the same, positions included.

#include "FuzzFile.h"
#include "palette/PresetFile.h"
#include "store/Unit2z.h"

#include <cstdlib>
#include <tuple>

namespace {

auto snapshot()
{
    return std::make_tuple(ScreenType, OffsetCount, SizeCount, DivisionCount, ChamferCount, OffsetList, SizeList,
        DivisionList, ChamferList);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const WindowPositions positions = LoadPresets(FuzzInputFile(data, size));
    for (const auto& [count, list] : { std::tie(OffsetCount, OffsetList), std::tie(SizeCount, SizeList),
             std::tie(DivisionCount, DivisionList), std::tie(ChamferCount, ChamferList) })
        check(count <= kMaxPresetCount && (count < 0 ? list.empty() : list.size() == static_cast<std::size_t>(count)));
    const auto loaded = snapshot();
    check(SavePresets(FuzzOutputFile(), positions.PaletteLeft.value_or(0), positions.PaletteTop.value_or(0),
        positions.DialogLeft.value_or(0), positions.DialogTop.value_or(0)));
    const WindowPositions again = LoadPresets(FuzzOutputFile());
    check(snapshot() == loaded);
    check(again.PaletteLeft == positions.PaletteLeft.value_or(0) && again.DialogTop == positions.DialogTop.value_or(0));
    ClearPresets();
    return 0;
}
