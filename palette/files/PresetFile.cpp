#include "PresetFile.h"

#include <new>

#include "LineFile.h"
#include "MyFunc.h"
#include "Unit2z.h"

namespace {

enum class Read {
    Done,
    Ended, // a negative count: the lists end there, as the file says
    OutOfBounds,
    Failed,
};

// An int32 in decimal with its CR LF.
constexpr std::size_t kNumberLineSize = 13;
// Far beyond any number, and never a line that holds a saved one.
constexpr std::size_t kMaxNumberLine = 4096;

Read readOf(LineRead line)
{
    switch (line) {
    case LineRead::Read:
        return Read::Done;
    case LineRead::TooLong:
        return Read::OutOfBounds;
    case LineRead::Failed:
        break;
    }
    return Read::Failed;
}

// The lines of one file, with the bytes its entries may still take: only the
// entries count, so that a file saved from what was loaded loads whole.
class PresetLines final {
public:
    explicit PresetLines(const ReadLineFn& readLine)
        : m_readLine(readLine)
    {
    }

    Read number(std::int32_t& number) const
    {
        std::string line;
        const Read read = readOf(m_readLine(line, kMaxNumberLine));
        if (read == Read::Done)
            number = StrToIntZero(line);
        return read;
    }

    Read entry(std::string& entry)
    {
        const Read read = readOf(m_readLine(entry, m_left));
        if (read == Read::Done)
            m_left -= entry.size();
        return read;
    }

private:
    const ReadLineFn& m_readLine;
    std::size_t m_left = kMaxPresetBytes;
};

Read readPositions(const PresetLines& lines, WindowPositions& positions)
{
    for (std::optional<std::int32_t>* field :
        { &positions.paletteLeft, &positions.paletteTop, &positions.dialogLeft, &positions.dialogTop }) {
        std::int32_t value = 0;
        if (const Read read = lines.number(value); read != Read::Done)
            return read;
        *field = value;
    }
    return Read::Done;
}

bool sizeList(const PresetList& target)
{
    try {
        target.list.assign(static_cast<std::size_t>(target.count), std::string());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The count is stored as soon as it is read, and the list sized to it before
// its entries are read, so a failure keeps the entries read so far.
Read readList(PresetLines& lines, const PresetList& target)
{
    if (const Read read = lines.number(target.count); read != Read::Done)
        return read;
    if (target.count < 0)
        return Read::Ended;
    if (target.count > kMaxPresetCount || !sizeList(target)) {
        const bool tooMany = target.count > kMaxPresetCount;
        target.count = 0;
        return tooMany ? Read::OutOfBounds : Read::Failed;
    }
    for (std::string& entry : target.list) {
        if (const Read read = lines.entry(entry); read != Read::Done)
            return read;
    }
    return Read::Done;
}

Read readAll(PresetLines& lines, WindowPositions& positions)
{
    Read read = readPositions(lines, positions);
    if (read == Read::Done)
        read = lines.number(ScreenType);
    for (const PresetList& target : PresetLists) {
        if (read == Read::Done)
            read = readList(lines, target);
    }
    return read;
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
        PresetLines lines(readLine);
        const Read read = readAll(lines, loaded.positions);
        loaded.complete = read == Read::Done || read == Read::Ended;
        loaded.outOfBounds = read == Read::OutOfBounds;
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
        return ReadPresets(
            [&reader](std::string& line, std::size_t maxLength) { return reader.readLine(line, maxLength); });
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

std::string SetAsideName(const std::string& path)
{
    return path + ".bad";
}

bool SetAside(const std::string& path)
{
    try {
        return RenameFile(path, SetAsideName(path));
    } catch (const std::bad_alloc&) {
        return false;
    }
}
