#pragma once

// The palette's form: its controls as tables of their designed places and
// captions at 96 dpi, one table for the window and one for each panel, in
// the order of the Tab key. Each control's id is its number in its kind:
// Panel1 is 101, Label1 201, ComboBox1 301, Button1 401.

#include <span>

#include "ControlTable.h"

namespace paletteform {

inline constexpr int kPanelCount = 6;

// Panel1 to Panel6; their places are the arrangement's.
std::span<const winui::ControlSpec> Panels();
// The labels and the drop-down list of a value panel (0 for Panel1), or the
// two buttons of Panel6 (5).
std::span<const winui::ControlSpec> PanelControls(int panel);
// Label1, Label3, Label5, Label7 and Label8: the sky-blue headers.
std::span<const char* const> Headers();
// The nine base points, "左下" to "右上", in code page 932.
std::span<const char* const> BasePoints();

} // namespace paletteform
