#pragma once

// Code page 932 as Windows converts it, from a table made on Windows, for
// the systems that do not have it: every byte string decodes as
// MultiByteToWideChar(932) decodes it, and every text encodes as
// WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS) with "?" encodes it.

#include <string>
#include <string_view>

namespace cp932 {

std::u16string TableToUtf16(std::string_view bytes);
// One "?" for each code point that code page 932 cannot hold.
std::string TableFromUtf16(std::u16string_view text);

} // namespace cp932
