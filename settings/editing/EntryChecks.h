#pragma once

// The checks an entry passes before it goes into a list.

#include <cstdint>
#include <string>

// "追加登録" never makes a list longer than this.
inline constexpr int kMaxListItems = 32766;

enum class PairFault { None, X, Y };

// An X,Y item from the typed values and unit indexes: each half is its value
// as typed with its unit's suffix. X is checked first; the result names the
// first half refused, and the item is set only when none is.
PairFault PairItem(
    const std::string& x, std::int32_t xUnit, const std::string& y, std::int32_t yUnit, std::string& item);

// A division item: the typed text without its blanks, when that is a whole
// number from 2 to 10000 in its plain decimal form.
bool DivisionItem(const std::string& typed, std::string& item);
