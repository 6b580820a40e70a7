// Arbitrary bytes through every value text rule, checking what must hold for
// any input.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MyFunc.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isWideLead(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD);
}

bool isCp932Lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Every lead byte followed by a valid second byte, and no byte on its own
// that code page 932 does not hold.
bool wellFormed(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (isCp932Lead(b)) {
            if (i + 1 >= text.size())
                return false;
            const auto trail = static_cast<unsigned char>(text[++i]);
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
                return false;
        } else if (b == 0x80 || b == 0xA0 || b >= 0xFD) {
            return false;
        }
    }
    return true;
}

void checkBlanks(const std::string& text)
{
    const std::string result = RemoveBlanks(text);
    check(result.size() <= text.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto b = static_cast<unsigned char>(result[i]);
        if (isWideLead(b)) {
            check(!(b == 0x81 && i + 1 < result.size() && static_cast<unsigned char>(result[i + 1]) == 0x40));
            ++i;
        } else {
            check(b > 0x20);
        }
    }
    for (char c : ExtractDigits(text))
        check(c >= '0' && c <= '9');
}

void checkUnits(const std::string& text)
{
    std::string value = "x";
    std::int32_t unit = -1;
    SplitValueUnit(text, value, unit);
    check(unit >= 0 && unit <= 3);
    check(text.compare(0, value.size(), value) == 0);

    const bool namesAUnit = text.find('m') != std::string::npos || text.find("\x82\x8D") != std::string::npos
        || text.find("\x8E\xC0\x90\xA1") != std::string::npos || text.find("\x90\x7D\x90\xA1") != std::string::npos;
    for (std::int32_t joinUnit = -1; joinUnit <= 4; ++joinUnit) {
        std::string lengthText = "stale";
        const bool joined = JoinValueUnit(text, joinUnit, lengthText);
        check(joined == (!ExtractDigits(text).empty() && joinUnit >= 0 && joinUnit <= 3));
        check(joined || lengthText.empty());
        if (!joined || namesAUnit || !wellFormed(text))
            continue;
        SplitValueUnit(lengthText, value, unit);
        check(value == text && unit == joinUnit);
    }
}

void checkSplit(const std::string& text)
{
    std::array<std::string, 3> items = { "a", "b", "c" };
    const int count = SplitCommaText(text, items);
    check(count >= 0);
    for (std::size_t i = static_cast<std::size_t>(count); i < items.size(); ++i)
        check(items[i] == std::string(1, static_cast<char>('a' + i)));
    const bool separatorsOnly = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x01 && c <= 0x20; });
    if (separatorsOnly)
        check(count == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string copy = text;
    StrToIntZero(text);
    checkBlanks(text);
    checkUnits(text);
    checkSplit(text);
    check(text == copy);
    return 0;
}
