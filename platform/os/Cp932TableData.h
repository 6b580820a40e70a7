#pragma once

// Windows' code page 932, generated into Cp932TableData.cpp; read only by
// Cp932Table.cpp.

#include <array>
#include <cstdint>

namespace cp932 {

inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr unsigned kTrailCount = 0xFC - kFirstTrail + 1;
inline constexpr std::size_t kLeadCount = 60;

// What each byte alone decodes to; a lead byte alone is the default character.
extern const std::array<char16_t, 256> kSingleBytes;
// For a lead byte its row in kDoubleBytes plus 1, for any other byte 0.
extern const std::array<std::uint8_t, 256> kLeadRow;
// The character of each lead and trail byte pair, 0 for a pair that is none.
extern const std::array<std::array<char16_t, kTrailCount>, kLeadCount> kDoubleBytes;

} // namespace cp932
