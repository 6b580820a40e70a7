#include "PresetFile.h"

#include <vector>

#include "LineFile.h"
#include "MyFunc.h"
#include "Unit2z.h"

namespace {

bool readNumber(const ReadLineFn& readLine, std::int32_t& number)
{
    std::string line;
    if (!readLine(line))
        return false;
    number = StrToIntZero(line);
    return true;
}

bool readPositions(const ReadLineFn& readLine, WindowPositions& positions)
{
    for (std::optional<std::int32_t>* field :
        { &positions.paletteLeft, &positions.paletteTop, &positions.dialogLeft, &positions.dialogTop }) {
        std::int32_t value = 0;
        if (!readNumber(readLine, value))
            return false;
        *field = value;
    }
    return true;
}

// The count is stored as soon as it is read, and the list sized to it before
// its entries are read, so a failure keeps the entries read so far.
bool readList(const ReadLineFn& readLine, const PresetList& target)
{
    if (!readNumber(readLine, target.count))
        return false;
    if (target.count < 0)
        return false;
    if (target.count > kMaxPresetCount) {
        target.count = 0;
        return false;
    }
    target.list.assign(static_cast<std::size_t>(target.count), std::string());
    for (std::string& entry : target.list) {
        if (!readLine(entry))
            return false;
    }
    return true;
}

} // namespace

WindowPositions ReadPresets(const ReadLineFn& readLine)
{
    ClearPresets();
    WindowPositions positions;
    if (!readPositions(readLine, positions) || !readNumber(readLine, ScreenType))
        return positions;
    for (const PresetList& target : PresetLists) {
        if (!readList(readLine, target))
            break;
    }
    return positions;
}

WindowPositions LoadPresets(const std::string& path)
{
    ClearPresets();
    if (!FileExists(path))
        return {};
    LineReader reader;
    if (!reader.open(path))
        return {};
    return ReadPresets([&reader](std::string& line) { return reader.readLine(line); });
}

bool SavePresets(const std::string& path, std::int32_t paletteLeft, std::int32_t paletteTop, std::int32_t dialogLeft,
    std::int32_t dialogTop)
{
    std::vector<std::string> lines;
    for (std::int32_t number : { paletteLeft, paletteTop, dialogLeft, dialogTop, ScreenType })
        lines.push_back(std::to_string(number));
    for (const PresetList& source : PresetLists) {
        lines.push_back(std::to_string(source.count));
        for (const std::string& entry : PresetEntries(source))
            lines.push_back(entry);
    }
    return ReplaceLines(path, lines, Durability::Flushed);
}
