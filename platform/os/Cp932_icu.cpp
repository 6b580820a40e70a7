#include "Cp932.h"

#include <memory>

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// One converter for the program's one GUI thread; ICU converters keep state
// between calls, so each conversion resets it.
UConverter* cp932()
{
    static const Converter converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        Converter opened(ucnv_open("windows-31j", &status));
        if (opened) {
            status = U_ZERO_ERROR;
            ucnv_setSubstChars(opened.get(), "?", 1, &status);
        }
        return opened;
    }();
    ucnv_reset(converter.get());
    return converter.get();
}

} // namespace

std::u16string Cp932ToUtf16(std::string_view bytes)
{
    UConverter* converter = cp932();
    if (!converter || bytes.empty())
        return {};
    std::u16string text(bytes.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter, text.data(), static_cast<int32_t>(text.size()), bytes.data(),
        static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return {};
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Utf16ToCp932(std::u16string_view text)
{
    UConverter* converter = cp932();
    if (!converter || text.empty())
        return {};
    std::string bytes(text.size() * 2 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()), text.data(),
        static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return {};
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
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
