/*
 * Turns short code page 932 byte strings into integers, cleaned texts, item lists and
 * value-with-unit pairs, and builds length texts back from a value and a unit. The functions keep
 * no state between calls; the one stateful helper is the splitter, a cursor over a text that
 * SplitCommaText creates for a single pass. Scans that may meet two-byte characters step over them
 * whole, since a second byte can equal an ASCII letter. JoinValueUnit and SplitValueUnit are
 * counterparts: the suffix written for a unit reads back as that unit, provided the value holds no
 * suffix itself.
 */
#include "MyFunc.h"

#include <algorithm>
#include <array>
#include <new>
#include <string_view>
#include <vector>

namespace {

unsigned char byteAt(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

// RemoveBlanks and ExtractDigits take 0x80 and 0xFD as lead bytes too.
bool isWideLeadByte(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD);
}

// The lead bytes of code page 932 proper.
bool isCp932LeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length of the code page 932 character that starts at i.
std::size_t cp932CharLength(std::string_view text, std::size_t i)
{
    // A lead byte that ends the text counts as one byte, so a scan advancing by this length never
    // passes the end.
    return isCp932LeadByte(byteAt(text, i)) && i + 1 < text.size() ? 2 : 1;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Up to eight significant hexadecimal digits, taken as 32 signed bits.
bool parseHex(std::string_view digits, std::uint32_t& value)
{
    if (digits.empty())
        return false;
    value = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return false;
        // Leading zeros are not counted, so "$00000000FF" is still 255, while a ninth significant
        // digit is refused before it could push bits out of value.
        if (significant > 0 || d != 0)
            ++significant;
        if (significant > 8)
            return false;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
}

// Decimal magnitude up to 2^31, the largest any 32-bit result can need.
bool parseDecimal(std::string_view digits, std::int64_t& value)
{
    if (digits.empty())
        return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Checking after each digit also keeps the 64-bit value from overflowing, however long the
        // text is.
        if (value > 2147483648LL)
            return false;
    }
    return true;
}

// Accepts $, x, X, 0x and 0X. A lone "0" gives 0 here and so goes on to be read as decimal.
std::size_t hexPrefixLength(std::string_view rest)
{
    if (rest.empty())
        return 0;
    if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')
        return 1;
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        return 2;
    return 0;
}

bool isSeparator(unsigned char b)
{
    return b >= 0x01 && b <= 0x20;
}

class CommaTextSplitter {
public:
    // The text ends at a NUL byte, as the null-terminated walk it mirrors does.
    explicit CommaTextSplitter(std::string_view text)
        : m_text(text.substr(0, text.find('\0')))
    {
    }

    // Blanks separate items as commas do: "a b,c" gives three items. A comma where an item should
    // start yields an empty one, so "a,,b" gives "a", "" and "b". Each pass consumes an item's
    // bytes or a comma, which is what ends the loop. Call it once per object, because m_pos is not
    // rewound.
    std::vector<std::string> split()
    {
        std::vector<std::string> items;
        skipSeparators();
        while (!atEnd()) {
            items.push_back(at('"') ? readQuotedItem() : readPlainItem());
            skipSeparators();
            if (at(',')) {
                // A comma as the very last byte adds a closing empty item: "a," gives two items,
                // but "a, " gives one.
                if (m_pos + 1 == m_text.size())
                    items.emplace_back();
                ++m_pos;
                skipSeparators();
            }
        }
        return items;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool at(char c) const { return !atEnd() && m_text[m_pos] == c; }

    void skipSeparators()
    {
        while (!atEnd() && isSeparator(byteAt(m_text, m_pos)))
            ++m_pos;
    }

    std::string readPlainItem()
    {
        const std::size_t start = m_pos;
        while (!atEnd() && byteAt(m_text, m_pos) > 0x20 && !at(','))
            m_pos += cp932CharLength(m_text, m_pos);
        return std::string(m_text.substr(start, m_pos - start));
    }

    // A doubled quote inside stands for one; no closing quote runs to the end.
    std::string readQuotedItem()
    {
        std::string item;
        ++m_pos;
        while (!atEnd()) {
            if (at('"')) {
                ++m_pos;
                // The quote just passed was the closing one unless another follows directly:
                // "a""b" in quotes reads as a"b.
                if (!at('"'))
                    break;
                item += '"';
                ++m_pos;
                continue;
            }
            const std::size_t length = cp932CharLength(m_text, m_pos);
            item.append(m_text.substr(m_pos, length));
            m_pos += length;
        }
        return item;
    }

    // A view, so the caller's string must outlive the splitter; the items returned are copies.
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// First occurrence of the suffix that begins on a code page 932 character boundary.
std::size_t findOnCharBoundary(std::string_view text, std::string_view suffix)
{
    for (std::size_t i = 0; i < text.size(); i += cp932CharLength(text, i)) {
        if (text.substr(i, suffix.size()) == suffix)
            return i;
    }
    return std::string_view::npos;
}

struct UnitSuffix {
    std::string_view bytes;
    std::int32_t unit;
};

// Order matters: each search runs on what the rows before it left.
const std::array<UnitSuffix, 9> kReadSuffixes = { {
    { "\x8E\xC0\x90\xA1mm", 0 }, // 実寸mm
    { "\x90\x7D\x90\xA1mm", 1 }, // 図寸mm
    { "\x8E\xC0\x90\xA1m", 2 }, // 実寸m
    { "\x8E\xC0\x90\xA1\x82\x8D", 2 }, // 実寸ｍ
    { "\x90\x7D\x90\xA1m", 3 }, // 図寸m
    { "\x90\x7D\x90\xA1\x82\x8D", 3 }, // 図寸ｍ
    { "mm", 0 }, { "m", 2 }, { "\x82\x8D", 2 }, // ｍ
} };

} // namespace

// Returns 0 for whatever it can't read whole, so a trailing blank as in "12 " also gives 0, and
// callers can't tell that from a real zero. "$FFFFFFFF" gives -1 and "-x10" gives -16.
std::int32_t StrToIntZero(const std::string& text)
{
    std::string_view rest(text);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (const std::size_t prefix = hexPrefixLength(rest); prefix > 0) {
        std::uint32_t bits = 0;
        if (!parseHex(rest.substr(prefix), bits))
            return 0;
        // A sign before a hexadecimal number negates its 32 bits.
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    std::int64_t magnitude = 0;
    if (!parseDecimal(rest, magnitude))
        return 0;
    const std::int64_t value = negative ? -magnitude : magnitude;
    // parseDecimal lets 2147483648 through for the sake of -2147483648; without the minus sign it
    // doesn't fit and gives 0.
    if (value > 2147483647LL)
        return 0;
    return static_cast<std::int32_t>(value);
}

std::string RemoveBlanks(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = byteAt(text, i);
        if (isWideLeadByte(b) && i + 1 < text.size()) {
            // 81 40 is the full-width space, dropped along with the single bytes up to 0x20.
            if (!(b == 0x81 && byteAt(text, i + 1) == 0x40))
                result.append(text, i, 2);
            i += 2;
        } else {
            if (isWideLeadByte(b) || b > 0x20)
                result += text[i];
            ++i;
        }
    }
    return result;
}

// Keeps ASCII digits only, so "-12.5" gives "125". Full-width digits are two-byte characters and
// are skipped.
std::string ExtractDigits(const std::string& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = byteAt(text, i);
        if (isWideLeadByte(b)) {
            i += 2;
            continue;
        }
        if (b >= '0' && b <= '9')
            result += text[i];
        ++i;
    }
    return result;
}

int SplitCommaText(const std::string& text, std::span<std::string> items)
{
    try {
        std::vector<std::string> all = CommaTextSplitter(text).split();
        const std::size_t copied = std::min(all.size(), items.size());
        // Moving the strings allocates nothing, so when -1 is returned items is still untouched.
        // Entries past the count keep their old contents.
        for (std::size_t i = 0; i < copied; ++i)
            items[i] = std::move(all[i]);
        return static_cast<int>(all.size());
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

bool JoinValueUnit(const std::string& value, std::int32_t unit, std::string& lengthText)
{
    // Cleared before value is read, so value and lengthText must be different strings.
    lengthText.clear();
    if (ExtractDigits(value).empty() || unit < 0 || unit > 3)
        return false;
    // No suffix, 図寸mm, ｍ, 図寸ｍ.
    static constexpr std::array<std::string_view, 4> kWriteSuffixes
        = { "", "\x90\x7D\x90\xA1mm", "\x82\x8D", "\x90\x7D\x90\xA1\x82\x8D" };
    lengthText = value;
    lengthText += kWriteSuffixes[static_cast<std::size_t>(unit)];
    return true;
}

void SplitValueUnit(const std::string& lengthText, std::string& value, std::int32_t& unit)
{
    std::string_view working(lengthText);
    std::int32_t found = 0;
    // There is no break after a match: a later row may cut again and replace the unit. "5m10mm"
    // loses "mm" first, then is cut at its first "m", ending as "5" with unit 2. Whatever follows
    // a suffix is dropped with it, and a text without one keeps unit 0.
    for (const UnitSuffix& suffix : kReadSuffixes) {
        const std::size_t at = findOnCharBoundary(working, suffix.bytes);
        if (at != std::string_view::npos) {
            working = working.substr(0, at);
            found = suffix.unit;
        }
    }
    value = std::string(working);
    unit = found;
}
