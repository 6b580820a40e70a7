#include "FormFont.h"

#include "Dpi.h"

namespace winui {

namespace {

constexpr int kCharacterHeight = 13;

} // namespace

// A negative height asks for the character height, without the internal
// leading, as the forms give it.
FormFont::FormFont(UINT dpi)
    : m_font(CreateFontW(-Scale(kCharacterHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ ゴシック"))
{
}

FormFont::~FormFont()
{
    if (m_font)
        DeleteObject(m_font);
}

} // namespace winui
