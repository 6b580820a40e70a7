#include "PresetFile.h"

#include <new>

#include "LineFile.h"
#include "MyFunc.h"
#include "Unit2z.h"

namespace {

enum class ListRead {
    Done,
    Ended, // a negative count: the lists end there, as the file says
    Failed,
};

// An int32 in decimal with its CR LF.
constexpr std::size_t kNumberLineSize = 13;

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

bool sizeList(const PresetList& target)
{
    if (target.count > kMaxPresetCount)
        return false;
    try {
        target.list.assign(static_cast<std::size_t>(target.count), std::string());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The count is stored as soon as it is read, and the list sized to it before
// its entries are read, so a failure keeps the entries read so far.
ListRead readList(const ReadLineFn& readLine, const PresetList& target)
{
    if (!readNumber(readLine, target.count))
        return ListRead::Failed;
    if (target.count < 0)
        return ListRead::Ended;
    if (!sizeList(target)) {
        target.count = 0;
        return ListRead::Failed;
    }
    for (std::string& entry : target.list) {
        if (!readLine(entry))
            return ListRead::Failed;
    }
    return ListRead::Done;
}

std::string presetText(const WindowPlaces& places, const PresetStore& store)
{
    std::size_t size = 5 * kNumberLineSize;
    for (const PresetList& source : store.lists) {
        size += kNumberLineSize;
        for (const std::string& entry : PresetEntries(source))
            size += entry.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (std::int32_t number :
        { places.palette.left, places.palette.top, places.dialog.left, places.dialog.top, store.screenType })
        AppendLine(text, std::to_string(number));
    for (const PresetList& source : store.lists) {
        AppendLine(text, std::to_string(source.count));
        for (const std::string& entry : PresetEntries(source))
            AppendLine(text, entry);
    }
    return text;
}

} // namespace

PresetLoad ReadPresets(const ReadLineFn& readLine)
{
    ClearPresets();
    PresetLoad loaded { {}, false };
    try {
        if (!readPositions(readLine, loaded.positions) || !readNumber(readLine, ScreenType))
            return loaded;
        for (const PresetList& target : PresetLists) {
            const ListRead read = readList(readLine, target);
            if (read != ListRead::Done) {
                loaded.complete = read == ListRead::Ended;
                return loaded;
            }
        }
        loaded.complete = true;
    } catch (const std::bad_alloc&) {
        // Loading ends there, like any other failure.
    }
    return loaded;
}

PresetLoad LoadPresets(const std::string& path)
{
    ClearPresets();
    switch (FilePresence(path)) {
    case Presence::Absent:
        return {};
    case Presence::Unknown:
        return { {}, false };
    case Presence::Present:
        break;
    }
    try {
        LineReader reader;
        if (!reader.open(path))
            return { {}, false };
        return ReadPresets([&reader](std::string& line) { return reader.readLine(line); });
    } catch (const std::bad_alloc&) {
        return { {}, false };
    }
}

bool SavePresets(const std::string& path, const WindowPlaces& places, const PresetStore& store)
{
    try {
        return ReplaceFileText(path, presetText(places, store), Durability::Flushed, InPlaceFailure::Restored);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
