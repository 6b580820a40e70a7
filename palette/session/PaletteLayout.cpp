/*
 * Turns the panels' sizes into their corners and the enclosing client area by running sums, and
 * turns a base point into a list item.
 */
#include "PaletteLayout.h"

#include <algorithm>

PaletteArrangement ArrangePanels(std::int32_t screenType, const PanelSizes& sizes)
{
    const bool vertical = screenType != 0;
    PaletteArrangement arrangement;
    int left = 0;
    int top = 0;
    int widest = 0;
    int tallest = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The corner is taken before this panel's own size is added, so 41-pixel panels stack at
        // 0, 41, 82.
        arrangement.panels[i] = vertical ? PanelPlace { 0, top } : PanelPlace { left, 0 };
        left += sizes[i].width;
        top += sizes[i].height;
        widest = std::max(widest, sizes[i].width);
        tallest = std::max(tallest, sizes[i].height);
    }
    arrangement.client = vertical ? PanelSize { widest, top } : PanelSize { left, tallest };
    return arrangement;
}

int ShownBasePoint(std::int32_t basePoint)
{
    return basePoint >= 0 && basePoint < kBasePointCount ? static_cast<int>(basePoint) : -1;
}
