#pragma once

// The rules by which an editable drop-down list completes typed text against
// its items, and finds the item a shown text stands for. Items are code page
// 932 bytes; texts are what the field shows.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace winui {

// The first item whose text begins with the typed text, upper and lower
// case not told apart (as the classic list finds one); none for an empty text.
std::optional<std::size_t> FindCompletion(std::wstring_view typed, std::span<const std::string> items);
// What the field then shows: the characters as typed, and the rest of the
// item after them.
std::wstring CompletedText(std::wstring_view typed, std::wstring_view item);
// The item that shows exactly this text: the hinted one if it does, else
// the first that does.
std::optional<std::size_t> FindShownItem(
    std::wstring_view shown, std::span<const std::string> items, std::optional<std::size_t> hint);

} // namespace winui
