#pragma once

// The look the forms are laid out for: Qt's classic "Windows" style, whose
// drop-down lists, buttons, group boxes and tab rows have the sizes and
// shapes of the designed controls, with push buttons drawn as the classic
// control draws them (see ClassicStyle.cpp). A style the user asks Qt for
// with QT_STYLE_OVERRIDE is kept.

void UseClassicStyle();
