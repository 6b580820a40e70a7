#pragma once

// Conversion between code page 932 bytes and Unicode, for the places where
// texts leave the program's byte strings: widgets and window titles.

#include <string>
#include <string_view>

std::u16string Cp932ToUtf16(std::string_view bytes);
// A character that code page 932 cannot hold becomes "?".
std::string Utf16ToCp932(std::u16string_view text);
std::string Utf8ToCp932(std::string_view text);
