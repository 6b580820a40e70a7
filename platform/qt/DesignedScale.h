#pragma once

// The forms are laid out in pixels for 96 pixels per inch, and are drawn at
// those sizes whatever text size the desktop sets for the screen (Xft.dpi),
// unless the user asks the toolkit for its scaling (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_ENABLE_HIGHDPI_SCALING=1).

// Before the application object is made.
void KeepDesignedScale();
