#include "Cp932.h"

#include <unicode/ustring.h>

#include "Cp932Table.h"

// ICU's windows-31j differs from Windows in places (it swaps 1A, 1C and 7F,
// and drops zero-width characters), so the bytes come from Windows' table.

std::u16string Cp932ToUtf16(std::string_view bytes)
{
    return cp932::TableToUtf16(bytes);
}

std::string Utf16ToCp932(std::u16string_view text)
{
    return cp932::TableFromUtf16(text);
}

std::string Utf8ToCp932(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(
        utf16.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    return U_FAILURE(status) ? std::string() : Utf16ToCp932(utf16);
}
