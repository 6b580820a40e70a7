#pragma once

// The exchange file "k731.dat": the five current values handed to the
// drawing command, six lines of code page 932 bytes.

#include <cstdint>
#include <string>

// The text of a value that was never set: "(無指定)".
inline const std::string kUnspecified = "(\x96\xB3\x8E\x77\x92\xE8)";
// The first line: "[Tovel]k731：四角の作図", without the blank the window title has.
inline const std::string kExchangeHeader = "[Tovel]k731\x81\x46\x8E\x6C\x8A\x70\x82\xCC\x8D\xEC\x90\x7D";
inline const std::string kExchangeFileName = "k731.dat";

struct ExchangeValues {
    std::string OffsetText = kUnspecified;
    std::int32_t BasePoint = 0;
    std::string SizeText = kUnspecified;
    std::string DivisionText = kUnspecified;
    std::string ChamferText = kUnspecified;

    bool operator==(const ExchangeValues&) const = default;
};

// The values the file holds; the defaults when there is no file or its header
// differs. A file that cannot be read is deleted, and the defaults returned.
ExchangeValues ReadExchangeValues(const std::string& path);
// Rewrites the whole file; a reader sees the old file or the new one. On
// failure no file remains (or an empty one, in a folder that lets none be
// removed), so that no outdated values are taken from it.
bool WriteExchangeValues(const std::string& path, const ExchangeValues& values);
