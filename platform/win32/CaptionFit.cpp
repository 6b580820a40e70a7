#include "CaptionFit.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "WideText.h"

namespace winui {

namespace {

int captionWidth(HWND label, HFONT font)
{
    const std::wstring caption = WindowTextOf(label);
    const HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size {};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return size.cx;
}

int averageWidth(HWND label, HFONT font)
{
    const HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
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
    const int text = captionWidth(label, font);
    HFONT fitting = font;
    for (int width = averageWidth(label, font) * client.right / std::max(text, 1); text > client.right && width > 0;
         --width) {
        fitting = narrowed(font, width);
        if (captionWidth(label, fitting) <= client.right)
            break;
    }
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(fitting), TRUE);
}

} // namespace winui
