#pragma once

// The palette's six panels, stacked or side by side, and the client area
// they fill; the window system adds its frame around it.

#include <array>
#include <cstdint>

struct PanelSize {
    int width = 0;
    int height = 0;
};

struct PanelPlace {
    int left = 0;
    int top = 0;

    bool operator==(const PanelPlace&) const = default;
};

// Panel1 to Panel6, in their order.
using PanelSizes = std::array<PanelSize, 6>;

struct PaletteArrangement {
    std::array<PanelPlace, 6> panels;
    PanelSize client;
};

// Vertical ("縦型") for any ScreenType but 0: the panels stacked at left 0;
// horizontal ("横型") for 0: side by side at top 0.
PaletteArrangement ArrangePanels(std::int32_t screenType, const PanelSizes& sizes);

// The nine base points, "左下" to "右上".
inline constexpr int kBasePointCount = 9;
// The item the base-point list shows for a value: none (-1) outside the nine.
int ShownBasePoint(std::int32_t basePoint);
