/*
 * Converts text between code page 932 and UTF-16, with a short cut for ASCII, and reads and sets
 * window texts.
 */
#include "WideText.h"

#include <algorithm>

#include "Cp932.h"

namespace winui {

// Most preset texts are ASCII and skip the converter.
std::wstring WideOf(std::string_view cp932)
{
    if (IsAscii(cp932))
        return { cp932.begin(), cp932.end() };
    const std::u16string text = Cp932ToUtf16(cp932);
    return { text.begin(), text.end() };
}

std::string Cp932Of(std::wstring_view text)
{
    // A Windows wchar_t is a UTF-16 unit.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.data()), text.size());
    if (IsAscii(units)) {
        std::string bytes(text.size(), '\0');
        std::transform(text.begin(), text.end(), bytes.begin(), [](wchar_t c) { return static_cast<char>(c); });
        return bytes;
    }
    return Utf16ToCp932(units);
}

std::string BytesOf(std::wstring_view shown, const std::string& knownBytes)
{
    // Code page 932 has more than one code for some characters, so converting back could change
    // the bytes of an unedited text.
    return shown == WideOf(knownBytes) ? knownBytes : Cp932Of(shown);
}

std::wstring WindowTextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // One unit more for the terminator that GetWindowTextW writes. The resize to the count it
    // returns drops that unit, and also any excess where the length was overestimated.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

void SetWindowBytes(HWND window, std::string_view cp932)
{
    SetWindowTextW(window, WideOf(cp932).c_str());
}

} // namespace winui
