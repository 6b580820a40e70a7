#include "QtText.h"

#include "Cp932.h"

QString ToQString(const std::string& cp932)
{
    const std::u16string text = Cp932ToUtf16(cp932);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCp932(const QString& text)
{
    return Utf16ToCp932(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

std::string BytesOf(const QString& shown, const std::string& knownBytes)
{
    return shown == ToQString(knownBytes) ? knownBytes : ToCp932(shown);
}
