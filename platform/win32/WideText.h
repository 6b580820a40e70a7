#pragma once

// The native controls' boundary: code page 932 bytes to and from the UTF-16
// text that the W calls take and give, whatever the ANSI code page is. A
// text keeps its bytes while the control shows it unedited.

#include <string>
#include <string_view>

#include <windows.h>

namespace winui {

std::wstring WideOf(std::string_view cp932);
// A character that code page 932 cannot hold becomes "?".
std::string Cp932Of(std::wstring_view text);
// The bytes of a shown text: knownBytes while it is still what is shown,
// otherwise the shown text converted.
std::string BytesOf(std::wstring_view shown, const std::string& knownBytes);

std::wstring WindowTextOf(HWND window);
void SetWindowBytes(HWND window, std::string_view cp932);

} // namespace winui
