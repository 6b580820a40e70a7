#include "CaptionFit.h"

#include <map>
#include <string>
#include <tuple>

#include "WideText.h"

namespace winui {

namespace {

// A memory DC of the screen's, kept while the program runs: measuring in a
// control's own DC costs a round trip to the window system for each label.
HDC measuringDc()
{
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

int captionWidth(const std::wstring& caption, HFONT font)
{
    const HDC dc = measuringDc();
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size {};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old);
    return size.cx;
}

int averageWidth(HFONT font)
{
    const HDC dc = measuringDc();
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return metrics.tmAveCharWidth;
}

// The font narrowed to an average character width, made once and kept while
// the program runs, as the forms' brushes are. Known by what it asks for, not
// by the handle it comes from, which a later font may take again.
HFONT narrowed(HFONT font, int width)
{
    static std::map<std::tuple<LONG, int, std::wstring>, HFONT> fonts;
    LOGFONTW face {};
    GetObjectW(font, sizeof face, &face);
    auto [found, added] = fonts.try_emplace({ face.lfHeight, width, face.lfFaceName }, nullptr);
    if (added) {
        face.lfWidth = width;
        found->second = CreateFontIndirectW(&face);
    }
    return found->second;
}

} // namespace

void FitCaption(HWND label, HFONT font)
{
    RECT client {};
    GetClientRect(label, &client);
    const std::wstring caption = WindowTextOf(label);
    const int text = captionWidth(caption, font);
    HFONT fitting = font;
    for (int width = text > client.right ? averageWidth(font) * client.right / text : 0; width > 0; --width) {
        fitting = narrowed(font, width);
        if (captionWidth(caption, fitting) <= client.right)
            break;
    }
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(fitting), TRUE);
}

} // namespace winui
