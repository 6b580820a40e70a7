#pragma once

// What the palette's rules ask of the window that a front end shows. Every
// change made through it is the program's: it raises no change event and
// writes nothing.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "PaletteLayout.h"
#include "PresetFile.h"

enum class PaletteWindow { Palette, Dialog };

class PaletteView {
public:
    virtual ~PaletteView() = default;

    // Moves a window's frame corner; a coordinate not given stays as it is.
    virtual void moveWindow(PaletteWindow window, std::optional<std::int32_t> left, std::optional<std::int32_t> top)
        = 0;
    // Where both windows' frames stand, as the window system reports them.
    virtual WindowPlaces places() const = 0;
    virtual PanelSizes panelSizes() const = 0;
    // Puts the panels at their places and sizes the client area around them.
    virtual void placePanels(const PaletteArrangement& arrangement) = 0;
    // Takes in a list of the store again, "(無指定)" first; its field keeps its text.
    virtual void reloadList(std::size_t list) = 0;
    // The text of a list's field, and the base point's item (-1: none).
    virtual void showText(std::size_t list, const std::string& text) = 0;
    virtual void showBasePoint(int item) = 0;
    // Closes the palette, which ends the program.
    virtual void closePalette() = 0;
    // Calls the session's FlushExchangeFile once from the event loop, after
    // the delay.
    virtual void flushExchangeFileIn(std::chrono::milliseconds delay) = 0;
    // Whether the desktop's window list already holds this copy's own
    // window with the title when the copies are counted.
    virtual bool listsItself() const = 0;
};
