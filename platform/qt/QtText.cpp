#include "QtText.h"

#include "Cp932.h"

// Most preset texts are ASCII and skip the converter.
QString ToQString(const std::string& cp932)
{
    if (IsAscii(cp932))
        return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
    const std::u16string text = Cp932ToUtf16(cp932);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCp932(const QString& text)
{
    if (IsAscii(Utf16Of(text)))
        return text.toLatin1().toStdString();
    return Utf16ToCp932(Utf16Of(text));
}

std::string BytesOf(const QString& shown, const std::string& knownBytes)
{
    return shown == ToQString(knownBytes) ? knownBytes : ToCp932(shown);
}

std::u16string_view Utf16Of(const QString& text)
{
    return { reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()) };
}
