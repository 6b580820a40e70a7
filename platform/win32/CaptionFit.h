#pragma once

// A label shows its whole caption within its designed width. The forms are
// designed in a font whose characters just fit their labels; a stand-in for
// it with wider characters (IPA Gothic in place of "ＭＳ ゴシック" gives a
// kanji 14 pixels instead of 13) would cut the caption's end off. Such a
// label gets its font narrowed until the caption fits; one that fits keeps
// its font.

#include <windows.h>

namespace winui {

// Gives the label the font, or the font narrowed where the caption would not fit.
void FitCaption(HWND label, HFONT font);

} // namespace winui
