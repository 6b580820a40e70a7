#pragma once

// The preset file: both windows' positions, the orientation and the four
// preset lists, kept from one run to the next. Numbers are decimal lines,
// each list a count line followed by its entries.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct PresetStore;
enum class LineRead; // LineFile.h

// A count above this cannot be honoured: loading ends there with that list
// empty. Twice what the settings dialog can build, and still loaded at once.
constexpr std::int32_t kMaxPresetCount = 65536;
// Nor more bytes of entries than this: loading ends before the entry that
// would pass it, unread, so that the windows always keep the memory they need.
constexpr std::size_t kMaxPresetBytes = std::size_t { 64 } << 20;

struct WindowPositions {
    std::optional<std::int32_t> paletteLeft;
    std::optional<std::int32_t> paletteTop;
    std::optional<std::int32_t> dialogLeft;
    std::optional<std::int32_t> dialogTop;
};

// What loading gave. complete: there was no file, or it was read to the end
// of its lists (a negative count ends them). A file read only in part must
// not be replaced in that run, or the presets not reached would be lost.
// outOfBounds: read without a failure, but only in part, since it holds more
// than the bounds above let the store take.
struct PresetLoad {
    WindowPositions positions;
    bool complete = true;
    bool outOfBounds = false;
};

// Gives the next line, unless it is longer than maxLength.
using ReadLineFn = std::function<LineRead(std::string& line, std::size_t maxLength)>;

// Clears the preset store and fills it from the lines, stopping at the first
// failure (running out of memory included) with everything read so far kept.
PresetLoad ReadPresets(const ReadLineFn& readLine);
// The same from a file; no file leaves the store cleared.
PresetLoad LoadPresets(const std::string& path);

// The outer top-left corner of a window's frame on the screen.
struct ScreenPlace {
    std::int32_t left = 0;
    std::int32_t top = 0;

    bool operator==(const ScreenPlace&) const = default;
};

// Where both windows stand, as the preset file keeps them.
struct WindowPlaces {
    ScreenPlace palette;
    ScreenPlace dialog;
};

// Writes the places and the store. On failure the previous file stays.
bool SavePresets(const std::string& path, const WindowPlaces& places, const PresetStore& store);

// Where a preset file that is out of bounds is moved, so that the presets can
// be saved again without losing it: its name with ".bad".
std::string SetAsideName(const std::string& path);
// Moves it there, in place of an older one; false if it could not be moved.
bool SetAside(const std::string& path);
