#pragma once

// The font both forms are designed in: "ＭＳ ゴシック" in the Shift-JIS
// character set, a character height of 13 pixels at 96 dpi, scaled to the
// DPI given. Where the font is missing, Windows' font substitution chooses
// the stand-in.

#include <windows.h>

namespace winui {

class FormFont final {
public:
    explicit FormFont(UINT dpi);
    ~FormFont();
    FormFont(const FormFont&) = delete;
    FormFont& operator=(const FormFont&) = delete;

    HFONT handle() const { return m_font; }

private:
    HFONT m_font;
};

} // namespace winui
