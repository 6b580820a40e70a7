#pragma once

// Conversion between code page 932 bytes and Unicode, for the places where
// texts leave the program's byte strings: widgets and window titles.

#include <algorithm>
#include <string>
#include <string_view>

std::u16string Cp932ToUtf16(std::string_view bytes);
// A character that code page 932 cannot hold becomes "?".
std::string Utf16ToCp932(std::u16string_view text);
std::string Utf8ToCp932(std::string_view text);

// Code page 932 holds ASCII as it is: such a text needs no converter.
inline bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
inline bool IsAscii(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}
