#pragma once

#include <QFont>

// The font both windows are designed in: "ＭＳ ゴシック", 13 pixels high.
// Where it is not installed, an installed Japanese gothic font stands in.
QFont FormFont();
// Makes it the font of every widget that sets none; menus and tool tips
// keep the system's.
void UseFormFontByDefault();
