#include "Cp932Table.h"

#include <array>
#include <cstdint>
#include <memory>

#include "Cp932TableData.h"

namespace cp932 {

namespace {

constexpr char16_t kDefaultChar = u'\u30FB';

bool isNecSelectedIbm(std::size_t lead)
{
    return lead == 0xED || lead == 0xEE;
}

// For each BMP code point the bytes that write it (one byte below 0x100),
// 0 where none does.
using Encoding = std::array<std::uint16_t, 0x10000>;

void addPairs(Encoding& encoding, bool necSelectedIbm)
{
    for (std::size_t lead = 0; lead < kLeadRow.size(); ++lead) {
        if (kLeadRow[lead] == 0 || isNecSelectedIbm(lead) != necSelectedIbm)
            continue;
        const auto& row = kDoubleBytes[kLeadRow[lead] - 1U];
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] != 0 && encoding[row[i]] == 0)
                encoding[row[i]] = static_cast<std::uint16_t>(lead << 8 | (kFirstTrail + i));
        }
    }
}

// The inverse of the table. Where several byte strings decode to one
// character, Windows writes the first of them, except that NEC's selection
// of IBM's characters (lead bytes ED and EE) is read but written as IBM's
// own (FA to FC).
const Encoding& encoding()
{
    static const std::unique_ptr<const Encoding> inverse = [] {
        auto made = std::make_unique<Encoding>();
        for (std::size_t byte = 0x80; byte < kSingleBytes.size(); ++byte) {
            if (kLeadRow[byte] == 0 && (*made)[kSingleBytes[byte]] == 0)
                (*made)[kSingleBytes[byte]] = static_cast<std::uint16_t>(byte);
        }
        addPairs(*made, false);
        addPairs(*made, true);
        return made;
    }();
    return *inverse;
}

bool isSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

bool isPairOfSurrogates(std::u16string_view text, std::size_t i)
{
    return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00
        && text[i + 1] <= 0xDFFF;
}

} // namespace

// A lead byte takes the next byte with it unless that is a zero byte or there
// is none; a pair that is no character reads as the default character.
std::u16string TableToUtf16(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const std::uint8_t row = kLeadRow[byte];
        if (row == 0 || i + 1 == bytes.size() || bytes[i + 1] == '\0') {
            text += kSingleBytes[byte];
            continue;
        }
        const unsigned trail = static_cast<unsigned char>(bytes[++i]);
        const char16_t c = trail >= kFirstTrail && trail - kFirstTrail < kTrailCount
            ? kDoubleBytes[row - 1U][trail - kFirstTrail]
            : 0;
        text += c != 0 ? c : kDefaultChar;
    }
    return text;
}

std::string TableFromUtf16(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            bytes += static_cast<char>(c);
            continue;
        }
        if (isSurrogate(c)) {
            i += isPairOfSurrogates(text, i) ? 1U : 0U;
            bytes += '?';
            continue;
        }
        const std::uint16_t code = encoding()[c];
        if (code == 0)
            bytes += '?';
        else if (code < 0x100)
            bytes += static_cast<char>(code);
        else
            bytes.append({ static_cast<char>(code >> 8), static_cast<char>(code & 0xFF) });
    }
    return bytes;
}

} // namespace cp932
