// Windows' own code page 932 against the table the other platforms convert
// with: every byte string of one and two bytes decoded, every BMP code unit
// encoded, and every difference listed.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Cp932.h"
#include "Cp932Table.h"

namespace {

std::string hex(const std::string& bytes)
{
    std::string text;
    char digits[4];
    for (char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(byte));
        text += digits;
    }
    return text;
}

std::string hex(const std::u16string& units)
{
    std::string text;
    char digits[6];
    for (char16_t unit : units) {
        std::snprintf(digits, sizeof digits, "%04X ", static_cast<unsigned>(unit));
        text += digits;
    }
    return text;
}

class Differences {
public:
    void add(const std::string& what)
    {
        if (m_count++ < 40)
            m_shown += what + "\n";
    }
    int count() const { return m_count; }
    const std::string& shown() const { return m_shown; }

private:
    int m_count = 0;
    std::string m_shown;
};

void compareDecoding(const std::string& bytes, Differences& differences)
{
    const std::u16string windows = Cp932ToUtf16(bytes);
    const std::u16string table = cp932::TableToUtf16(bytes);
    if (windows != table)
        differences.add(hex(bytes) + ": Windows " + hex(windows) + "table " + hex(table));
}

TEST(Cp932Exhaustive, EveryShortByteStringDecodesAlike)
{
    Differences differences;
    for (unsigned first = 0; first < 0x100; ++first) {
        compareDecoding(std::string(1, static_cast<char>(first)), differences);
        for (unsigned second = 0; second < 0x100; ++second)
            compareDecoding(std::string { static_cast<char>(first), static_cast<char>(second) }, differences);
    }
    EXPECT_EQ(differences.count(), 0) << differences.shown();
}

TEST(Cp932Exhaustive, EveryBmpCodeUnitEncodesAlike)
{
    Differences differences;
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const std::u16string text(1, static_cast<char16_t>(unit));
        const std::string windows = Utf16ToCp932(text);
        const std::string table = cp932::TableFromUtf16(text);
        if (windows != table)
            differences.add(hex(text) + ": Windows " + hex(windows) + " table " + hex(table));
    }
    EXPECT_EQ(differences.count(), 0) << differences.shown();
}

} // namespace
