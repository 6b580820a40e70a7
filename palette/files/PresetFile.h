#pragma once

// The preset file: both windows' positions, the orientation and the four
// preset lists, kept from one run to the next. Numbers are decimal lines,
// each list a count line followed by its entries.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A count above this cannot be honoured: loading ends there with that list
// empty. Twice what the settings dialog can build, and still loaded at once.
constexpr std::int32_t kMaxPresetCount = 65536;

struct WindowPositions {
    std::optional<std::int32_t> paletteLeft;
    std::optional<std::int32_t> paletteTop;
    std::optional<std::int32_t> dialogLeft;
    std::optional<std::int32_t> dialogTop;
};

// What loading gave. complete: there was no file, or it was read to the end
// of its lists (a negative count ends them). A file read only in part must
// not be replaced in that run, or the presets not reached would be lost.
struct PresetLoad {
    WindowPositions positions;
    bool complete = true;
};

// Gives the next line, or false when reading fails.
using ReadLineFn = std::function<bool(std::string&)>;

// Clears the preset store and fills it from the lines, stopping at the first
// failure (running out of memory included) with everything read so far kept.
PresetLoad ReadPresets(const ReadLineFn& readLine);
// The same from a file; no file leaves the store cleared.
PresetLoad LoadPresets(const std::string& path);

// Writes the positions and the store. On failure the previous file stays.
bool SavePresets(const std::string& path, std::int32_t paletteLeft, std::int32_t paletteTop, std::int32_t dialogLeft,
    std::int32_t dialogTop);
