#pragma once

// The cases of the settings dialog's list editing that both dialogs are
// tested with, the Qt one and the Windows one: entries typed into an item
// panel and what they give, and the moves and deletions of a list. Texts
// are UTF-8, as a user types them.

#include <string>
#include <vector>

#include "RowName.h"

namespace cases {

using rows::PrintTo;

struct PairEntry {
    const char* name;
    std::string x;
    int xUnit;
    std::string y;
    int yUnit;
    std::string item; // empty when refused
    const char* refused; // "x" or "y" for the field that takes the focus
};

inline const std::vector<PairEntry> kPairEntries = {
    { "plain", "10", 0, "20", 1, "10,20図寸mm", "" },
    { "blanks_kept", " 1 0 ", 0, "2", 0, " 1 0 ,2", "" },
    { "negative_and_zero", "-5", 2, "0", 3, "-5ｍ,0図寸ｍ", "" },
    { "letters_with_digits", "a1", 0, "2b", 1, "a1,2b図寸mm", "" },
    { "comma_inside", "10,5", 0, "20", 0, "10,5,20", "" },
    { "x_empty", "", 0, "20", 0, "", "x" },
    { "x_blanks_only", "   ", 0, "20", 0, "", "x" },
    { "x_letters_only", "abc", 0, "20", 0, "", "x" },
    { "x_full_width_digits", "１２", 0, "20", 0, "", "x" },
    { "both_refused", "x", 0, "y", 0, "", "x" },
    { "y_refused", "10", 1, "ｙ", 0, "", "y" },
};

struct DivisionEntry {
    const char* name;
    std::string typed;
    std::string item; // empty when refused
};

inline const std::vector<DivisionEntry> kDivisionEntries = {
    { "blanks_dropped", " 1 2 ", "12" },
    { "two", "2", "2" },
    { "ten_thousand", "10000", "10000" },
    { "leading_zero", "05", "" },
    { "plus_sign", "+5", "" },
    { "one", "1", "" },
    { "above_limit", "10001", "" },
    { "full_width", "１２", "" },
    { "empty", "", "" },
    { "hexadecimal", "$10", "" },
    { "decimal_point", "2.5", "" },
};

enum class ListButton { Up, Down, Delete };

struct MoveCase {
    const char* name;
    std::vector<std::string> list;
    int selected; // -1 for none
    ListButton button;
    std::vector<std::string> after;
    int selectedAfter;
};

inline const std::vector<std::string> kAbc = { "a", "b", "c" };

inline const std::vector<MoveCase> kMoveCases = {
    { "up", kAbc, 1, ListButton::Up, { "b", "a", "c" }, 0 },
    { "down", kAbc, 1, ListButton::Down, { "a", "c", "b" }, 2 },
    { "up_on_first", kAbc, 0, ListButton::Up, kAbc, 0 },
    { "down_on_last", kAbc, 2, ListButton::Down, kAbc, 2 },
    { "up_unselected", kAbc, -1, ListButton::Up, kAbc, -1 },
    { "down_unselected", kAbc, -1, ListButton::Down, kAbc, -1 },
    { "up_single", { "a" }, 0, ListButton::Up, { "a" }, 0 },
    { "down_single", { "a" }, 0, ListButton::Down, { "a" }, 0 },
    { "delete", kAbc, 1, ListButton::Delete, { "a", "c" }, -1 },
    { "delete_unselected", kAbc, -1, ListButton::Delete, kAbc, -1 },
};

} // namespace cases
