#include "WideText.h"

#include <algorithm>

#include "Cp932.h"

namespace winui {

namespace {

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// Code page 932 holds ASCII as it is, so most preset texts skip the converter.
std::wstring WideOf(std::string_view cp932)
{
    if (isAscii(cp932))
        return { cp932.begin(), cp932.end() };
    const std::u16string text = Cp932ToUtf16(cp932);
    return { text.begin(), text.end() };
}

std::string Cp932Of(std::wstring_view text)
{
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; })) {
        std::string bytes(text.size(), '\0');
        std::transform(text.begin(), text.end(), bytes.begin(), [](wchar_t c) { return static_cast<char>(c); });
        return bytes;
    }
    return Utf16ToCp932(std::u16string(text.begin(), text.end()));
}

std::string BytesOf(std::wstring_view shown, const std::string& knownBytes)
{
    return shown == WideOf(knownBytes) ? knownBytes : Cp932Of(shown);
}

std::wstring WindowTextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

void SetWindowBytes(HWND window, std::string_view cp932)
{
    SetWindowTextW(window, WideOf(cp932).c_str());
}

} // namespace winui
