#include "Completion.h"

#include <windows.h>

#include "WideText.h"

namespace winui {

namespace {

// A character of code page 932 is one or two bytes and one UTF-16 unit, so
// the first 2n bytes of an item hold at least its first n units whole.
std::wstring leadingText(const std::string& item, std::size_t units)
{
    return WideOf(std::string_view(item).substr(0, 2 * units));
}

bool equalIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

// A text of n units comes from n to 2n bytes.
bool mayShow(const std::string& item, std::wstring_view shown)
{
    return item.size() >= shown.size() && item.size() <= 2 * shown.size();
}

} // namespace

std::optional<std::size_t> FindCompletion(std::wstring_view typed, std::span<const std::string> items)
{
    if (typed.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].size() < typed.size())
            continue;
        const std::wstring lead = leadingText(items[i], typed.size());
        if (lead.size() >= typed.size() && equalIgnoringCase(std::wstring_view(lead).substr(0, typed.size()), typed))
            return i;
    }
    return std::nullopt;
}

std::wstring CompletedText(std::wstring_view typed, std::wstring_view item)
{
    std::wstring text(typed);
    if (item.size() > typed.size())
        text.append(item.substr(typed.size()));
    return text;
}

std::optional<std::size_t> FindShownItem(
    std::wstring_view shown, std::span<const std::string> items, std::optional<std::size_t> hint)
{
    const auto shows = [&](std::size_t i) { return mayShow(items[i], shown) && WideOf(items[i]) == shown; };
    if (hint && *hint < items.size() && shows(*hint))
        return hint;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (shows(i))
            return i;
    }
    return std::nullopt;
}

} // namespace winui
