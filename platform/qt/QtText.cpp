#include "QtText.h"

#include <algorithm>

#include "Cp932.h"

namespace {

bool isAscii(const char* begin, const char* end)
{
    return std::all_of(begin, end, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// Code page 932 holds ASCII as it is, so most preset texts skip the converter.
QString ToQString(const std::string& cp932)
{
    if (isAscii(cp932.data(), cp932.data() + cp932.size()))
        return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
    const std::u16string text = Cp932ToUtf16(cp932);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCp932(const QString& text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1().toStdString();
    return Utf16ToCp932(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

std::string BytesOf(const QString& shown, const std::string& knownBytes)
{
    return shown == ToQString(knownBytes) ? knownBytes : ToCp932(shown);
}
