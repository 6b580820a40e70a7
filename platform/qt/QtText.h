#pragma once

// The widget boundary: code page 932 bytes to and from the UTF-16 text that
// widgets show. A text keeps its bytes while the widget shows it unedited.

#include <string>
#include <string_view>

#include <QString>

QString ToQString(const std::string& cp932);
std::string ToCp932(const QString& text);
// The bytes of a shown text: knownBytes while it is still what is shown,
// otherwise the shown text converted.
std::string BytesOf(const QString& shown, const std::string& knownBytes);
// The text's UTF-16 units, as long as the text lives unchanged.
std::u16string_view Utf16Of(const QString& text);
