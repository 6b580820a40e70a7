#include "Cp932.h"

#include <windows.h>

namespace {

// WideCharToMultiByte writes one default character per UTF-16 unit, so a
// character beyond the BMP would give two; each becomes one "?" first.
std::u16string oneUnitPerCodePoint(std::u16string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool pair
            = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        units += pair ? u'?' : c;
        i += pair ? 1 : 0;
    }
    return units;
}

} // namespace

std::u16string Cp932ToUtf16(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(932, 0, bytes.data(), size, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(932, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

// Without WC_NO_BEST_FIT_CHARS Windows writes look-alikes (e for é, a
// backslash for ¥), which would turn into other texts.
std::string Utf16ToCp932(std::u16string_view text)
{
    if (text.empty())
        return {};
    const std::u16string units = oneUnitPerCodePoint(text);
    const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
    const int size = static_cast<int>(units.size());
    const int length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, "?", nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), length, "?", nullptr);
    return bytes;
}

std::string Utf8ToCp932(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, reinterpret_cast<wchar_t*>(wide.data()), length);
    return Utf16ToCp932(wide);
}
