// Value text rules: integers, blanks, digits, comma texts and length units.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MyFunc.h"
#include "RowName.h"

namespace {

using rows::PrintTo;

using namespace std::string_literals;

// Shift-JIS spellings used below.
const std::string kZusunMm = "\x90\x7D\x90\xA1mm"; // 図寸mm
// The trail byte 8D of ｍ is itself in the lead byte range, so a plain byte search can find ｍ
// across two characters; the boundary rows of SplitValueUnitTest rely on that.
const std::string kZusunWideM = "\x90\x7D\x90\xA1\x82\x8D"; // 図寸ｍ
const std::string kJissun = "\x8E\xC0\x90\xA1"; // 実寸
const std::string kZusun = "\x90\x7D\x90\xA1"; // 図寸
const std::string kWideM = "\x82\x8D"; // ｍ
const std::string kWideSpace = "\x81\x40"; // full-width space
const std::string kWide1 = "\x82\x50"; // １
const std::string kWide2 = "\x82\x51"; // ２

struct IntCase {
    const char* name;
    std::string text;
    std::int32_t expected;
};

// One fixture serves both suites below. A refused text yields 0, the same as a valid zero, so the
// result alone does not tell "-0" from "12 ".
class StrToIntZeroTest : public testing::TestWithParam<IntCase> { };

TEST_P(StrToIntZeroTest, ReadsTheWholeText)
{
    // The brackets make leading and trailing blanks visible in a failure message.
    EXPECT_EQ(StrToIntZero(GetParam().text), GetParam().expected) << "text: [" << GetParam().text << "]";
}

// Hex digits fill the 32 bits and a sign negates afterwards: $FFFFFFFF is -1, so -$FFFFFFFF is 1.
// Leading zeros do not count towards the eight digits, so $00000000FF is 255. The minimum is
// written as a subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Accepted, StrToIntZeroTest,
    testing::Values(IntCase { "plain", "12", 12 }, IntCase { "leading_blanks", "  12", 12 },
        IntCase { "plus", "+12", 12 }, IntCase { "minus", "-12", -12 }, IntCase { "minus_zero", "-0", 0 },
        IntCase { "leading_zeros", "007", 7 }, IntCase { "blanks_then_sign", "  -3", -3 },
        IntCase { "max", "2147483647", 2147483647 }, IntCase { "min", "-2147483648", -2147483647 - 1 },
        IntCase { "long_zeros", "000000000000000042", 42 }, IntCase { "dollar", "$1F", 31 }, IntCase { "x", "x1F", 31 },
        IntCase { "big_x", "X1f", 31 }, IntCase { "zero_x", "0x1F", 31 }, IntCase { "zero_big_x", "0X1F", 31 },
        IntCase { "hex_all_ones", "$FFFFFFFF", -1 }, IntCase { "hex_leading_zeros", "$00000000FF", 255 },
        IntCase { "hex_eight_digits", "$7FFFFFFF", 2147483647 },
        IntCase { "hex_sign_bit", "$80000000", -2147483647 - 1 }, IntCase { "minus_hex_negates", "-$10", -16 },
        IntCase { "plus_hex", "+$10", 16 }, IntCase { "minus_hex_wraps", "-$FFFFFFFF", 1 }),
    RowName());

// Blanks may lead but not trail or follow the sign, and a tab is not accepted as a blank. Out of
// range text gives 0 instead of wrapping or clamping. The NUL row splits its literal because "\02"
// would be one octal escape; the s suffix keeps the NUL, making three bytes.
INSTANTIATE_TEST_SUITE_P(Refused, StrToIntZeroTest,
    testing::Values(IntCase { "empty", "", 0 }, IntCase { "trailing_blank", "12 ", 0 },
        IntCase { "tab_first", "\t12", 0 }, IntCase { "sign_alone", "-", 0 }, IntCase { "plus_alone", "+", 0 },
        IntCase { "blanks_alone", "   ", 0 }, IntCase { "two_signs", "+-5", 0 }, IntCase { "digit_group", "1,000", 0 },
        IntCase { "unit", "10mm", 0 }, IntCase { "full_width", kWide1 + kWide2, 0 },
        IntCase { "decimal_point", "1.5", 0 }, IntCase { "above_max", "2147483648", 0 },
        IntCase { "below_min", "-2147483649", 0 }, IntCase { "huge", "99999999999999999999999", 0 },
        IntCase { "dollar_alone", "$", 0 }, IntCase { "x_alone", "x", 0 }, IntCase { "zero_x_alone", "0x", 0 },
        IntCase { "double_zero_x", "00x1F", 0 }, IntCase { "nine_hex_digits", "$100000000", 0 },
        IntCase { "bad_hex_digit", "$1G", 0 }, IntCase { "blank_after_sign", "- 5", 0 },
        IntCase { "nul_inside",
            "1\0"s
            "2",
            0 },
        IntCase { "hex_then_blank", "$1F ", 0 }, IntCase { "sign_after_prefix", "$-1", 0 }),
    RowName());

struct BlankCase {
    const char* name;
    std::string text;
    // Expected text without bytes 00 to 20 and without the full-width space. Bytes such as 7F and
    // A0 stay.
    std::string withoutBlanks;
    // Only ASCII digits count; full-width ones are dropped, and so is a digit byte that forms the
    // second half of a double-byte character.
    std::string digits;
};

class BlanksAndDigitsTest : public testing::TestWithParam<BlankCase> { };

TEST_P(BlanksAndDigitsTest, RemoveBlanksAndExtractDigits)
{
    EXPECT_EQ(RemoveBlanks(GetParam().text), GetParam().withoutBlanks);
    EXPECT_EQ(ExtractDigits(GetParam().text), GetParam().digits);
}

// The rows fix which bytes take the next one with them: 80, 81, 9F and FD are leads, while B1 and
// FE stand alone. So 81 20 keeps its blank, and in 81 20 40 the lead pairs with the blank, leaving
// no full-width space to remove. Digits after an escape are written \x31 because a plain 1 would
// extend the hex escape.
INSTANTIATE_TEST_SUITE_P(Texts, BlanksAndDigitsTest,
    testing::Values(BlankCase { "blank_inside", "1 0", "10", "10" },
        BlankCase { "full_width", kWide1 + kWideSpace + kWide2, kWide1 + kWide2, "" },
        BlankCase { "controls", "\t1\r\n2\x01", "12", "12" }, BlankCase { "blanks_only", "   ", "", "" },
        BlankCase { "empty", "", "", "" }, BlankCase { "unit", "10" + kZusunMm, "10" + kZusunMm, "10" },
        BlankCase { "decimal", "-3.5", "-3.5", "35" }, BlankCase { "lead_then_digit", "\x81\x31", "\x81\x31", "" },
        BlankCase { "lead_80_then_digit", "\x80\x31", "\x80\x31", "" },
        BlankCase { "lead_FD_then_digit", "\xFD\x31", "\xFD\x31", "" },
        BlankCase { "lead_then_blank", "\x81\x20", "\x81\x20", "" }, BlankCase { "lead_alone", "\x81", "\x81", "" },
        BlankCase { "lead_at_end", "5\x9F", "5\x9F", "5" }, BlankCase { "FE_is_single", "\xFE\x31", "\xFE\x31", "1" },
        BlankCase { "katakana_single", "\xB1 1", "\xB1\x31", "1" },
        BlankCase { "high_singles_kept", "\x7F\xA0\xFF", "\x7F\xA0\xFF", "" },
        BlankCase { "nul_is_blank",
            "1\0"s
            "2",
            "12", "12" },
        BlankCase { "wide_space_split", "\x81 \x40", "\x81 \x40", "" }),
    RowName());

struct SplitCase {
    const char* name;
    std::string text;
    // Number of items in the text, not of entries filled: "1,2,3" gives 3 although the array holds
    // two.
    int count;
    std::string first;
    std::string second;
};

class SplitCommaTextTest : public testing::TestWithParam<SplitCase> { };

TEST_P(SplitCommaTextTest, SplitsIntoTwoEntries)
{
    // The strings start empty, so for a count below two the expected second text is empty because
    // nothing was written there.
    std::array<std::string, 2> items;
    EXPECT_EQ(SplitCommaText(GetParam().text, items), GetParam().count);
    EXPECT_EQ(items[0], GetParam().first);
    EXPECT_EQ(items[1], GetParam().second);
}

// Blanks separate items as commas do, and blanks around a comma belong to it. A comma ending the
// text opens one more empty item, so "10," counts 2, but "10, " counts 1. A quote matters only at
// the start of an item, where a doubled one stands for itself. In 81 2C the comma is a trail byte
// and splits nothing.
INSTANTIATE_TEST_SUITE_P(Texts, SplitCommaTextTest,
    testing::Values(SplitCase { "pair", "10,20" + kZusunMm, 2, "10", "20" + kZusunMm },
        SplitCase { "one", "10", 1, "10", "" }, SplitCase { "empty", "", 0, "", "" },
        SplitCase { "three", "1,2,3", 3, "1", "2" }, SplitCase { "comma_last", "10,", 2, "10", "" },
        SplitCase { "comma_then_blank", "10, ", 1, "10", "" }, SplitCase { "comma_first", ",5", 2, "", "5" },
        SplitCase { "comma_alone", ",", 2, "", "" }, SplitCase { "blank_comma_blank", " , ", 1, "", "" },
        SplitCase { "two_commas", "a,,b", 3, "a", "" }, SplitCase { "blanks_around", "  10 , 20  ", 2, "10", "20" },
        SplitCase { "blank_splits", "1 0", 2, "1", "0" },
        SplitCase { "wide_space_no_split", "10" + kWideSpace + "20", 1, "10" + kWideSpace + "20", "" },
        SplitCase { "quoted_comma", "\"1,0\",5", 2, "1,0", "5" },
        SplitCase { "doubled_quote", "\"a\"\"b\"", 1, "a\"b", "" }, SplitCase { "unclosed_quote", "\"ab", 1, "ab", "" },
        SplitCase { "empty_quotes", "\"\"", 1, "", "" }, SplitCase { "after_closing_quote", "\"ab\"cd", 2, "ab", "cd" },
        SplitCase { "quote_inside", "10\"20", 1, "10\"20", "" }, SplitCase { "separators_only", " \t\r\n", 0, "", "" },
        SplitCase { "tab_splits", "1\t2", 2, "1", "2" }, SplitCase { "quoted_blank", "\" a b \"", 1, " a b ", "" },
        SplitCase { "comma_blank_comma_end", "1, ,", 3, "1", "" },
        SplitCase { "trail_byte_not_comma", "\x81,\x81,", 1, "\x81,\x81,", "" },
        SplitCase { "lead_swallows_blank", "\x81 x,y", 2, "\x81 x", "y" },
        SplitCase { "lead_at_end", "a,\x81", 2, "a", "\x81" },
        SplitCase { "quoted_lead_swallows_quote", "\"\x81\"x\",y", 2, "\x81\"x", "y" },
        SplitCase { "nul_ends_text",
            "1,2\0"s
            ",3",
            2, "1", "2" }),
    RowName());

// The caller can preset defaults: with one item found, only entry 0 is overwritten and the rest
// are not cleared.
TEST(SplitCommaTextEntries, EntriesPastTheCountKeepWhatTheCallerPutThere)
{
    std::array<std::string, 3> items = { "keep0", "keep1", "keep2" };
    EXPECT_EQ(SplitCommaText("a", items), 1);
    EXPECT_EQ(items[0], "a");
    EXPECT_EQ(items[1], "keep1");
    EXPECT_EQ(items[2], "keep2");
}

TEST(SplitCommaTextEntries, CountsEveryItemWhateverTheArraySize)
{
    std::array<std::string, 1> one;
    EXPECT_EQ(SplitCommaText("a,b,c,d", one), 4);
    EXPECT_EQ(one[0], "a");
    // With an empty span there is nowhere to store, and the call serves to count only.
    EXPECT_EQ(SplitCommaText("a,b", std::span<std::string>()), 2);
}

struct UnitCase {
    const char* name;
    std::string lengthText;
    std::string value;
    // Unit index as in the dialog's radio groups: 0 for mm, 1 for 図寸mm, 2 for metres, 3 for 図寸
    // metres. Text without a known suffix gives 0.
    std::int32_t unit;
};

class SplitValueUnitTest : public testing::TestWithParam<UnitCase> { };

TEST_P(SplitValueUnitTest, TakesTheSuffixOff)
{
    // Both outputs start with values no row expects, so a path that forgets to set one of them
    // fails, the empty text included.
    std::string value = "stale";
    std::int32_t unit = 99;
    SplitValueUnit(GetParam().lengthText, value, unit);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(unit, GetParam().unit);
}

// A suffix is cut where it first occurs and everything after it goes too: "1m2m" gives "1" and
// "10mm20" gives "10". Matches must start on a character boundary: in 82 82 8D the first two bytes
// are one character, so the 82 8D inside is not ｍ, whereas 82 82 82 8D leaves 82 82 with unit 2.
// Capitals are not matched.
INSTANTIATE_TEST_SUITE_P(Texts, SplitValueUnitTest,
    testing::Values(UnitCase { "bare", "10", "10", 0 }, UnitCase { "jissun_mm", "10" + kJissun + "mm", "10", 0 },
        UnitCase { "zusun_mm", "10" + kZusunMm, "10", 1 }, UnitCase { "wide_m", "10" + kWideM, "10", 2 },
        UnitCase { "m", "10m", "10", 2 }, UnitCase { "jissun_m", "10" + kJissun + "m", "10", 2 },
        UnitCase { "jissun_wide_m", "10" + kJissun + kWideM, "10", 2 },
        UnitCase { "zusun_m", "10" + kZusun + "m", "10", 3 }, UnitCase { "zusun_wide_m", "10" + kZusunWideM, "10", 3 },
        UnitCase { "mm", "10mm", "10", 0 }, UnitCase { "mm_zusun_mm", "10mm" + kZusunMm, "10", 0 },
        UnitCase { "m_zusun_mm", "10m" + kZusunMm, "10", 2 }, UnitCase { "mm_then_digits", "10mm20", "10", 0 },
        UnitCase { "jissun_zusun_mm", "10" + kJissun + kZusunMm, "10" + kJissun, 1 },
        UnitCase { "suffix_alone", kZusunMm, "", 1 }, UnitCase { "empty", "", "", 0 },
        UnitCase { "capitals", "10MM", "10MM", 0 }, UnitCase { "trail_byte_m", "10\x82\x6D", "10\x82\x6D", 0 },
        UnitCase { "wide_m_after_lead", "\x82\x82\x8D", "\x82\x82\x8D", 0 },
        UnitCase { "wide_m_on_boundary", "\x82\x82\x82\x8D", "\x82\x82", 2 },
        UnitCase { "first_occurrence_cut", "1m2m", "1", 2 }, UnitCase { "lead_at_end", "5\x82", "5\x82", 0 }),
    RowName());

struct JoinCase {
    const char* name;
    std::string value;
    std::int32_t unit;
    // Expected return value. On a refusal the output is expected to be empty, not left as it was.
    bool accepted;
    std::string lengthText;
};

class JoinValueUnitTest : public testing::TestWithParam<JoinCase> { };

TEST_P(JoinValueUnitTest, AppendsTheSuffix)
{
    std::string lengthText = "stale";
    EXPECT_EQ(JoinValueUnit(GetParam().value, GetParam().unit, lengthText), GetParam().accepted);
    EXPECT_EQ(lengthText, GetParam().lengthText);
}

// A value needs at least one ASCII digit and is otherwise not examined: "a1b" passes, and "10mm"
// gets a second suffix. Full-width digits do not count. Unit 0 adds no suffix, and -1 and 4 lie
// just outside the accepted range.
INSTANTIATE_TEST_SUITE_P(Values, JoinValueUnitTest,
    testing::Values(JoinCase { "real_mm", "10", 0, true, "10" },
        JoinCase { "paper_mm", "10", 1, true, "10" + kZusunMm }, JoinCase { "real_m", "1.5", 2, true, "1.5" + kWideM },
        JoinCase { "paper_m", "10", 3, true, "10" + kZusunWideM },
        JoinCase { "blanks_kept", " 10 ", 1, true, " 10 " + kZusunMm },
        JoinCase { "typed_unit_kept", "10mm", 1, true, "10mm" + kZusunMm },
        JoinCase { "negative", "-5", 0, true, "-5" }, JoinCase { "letters_with_digit", "a1b", 0, true, "a1b" },
        JoinCase { "empty", "", 0, false, "" }, JoinCase { "letters", "abc", 0, false, "" },
        JoinCase { "full_width_digits", kWide1 + "\x82\x4F", 0, false, "" },
        JoinCase { "unit_below", "10", -1, false, "" }, JoinCase { "unit_above", "10", 4, false, "" }),
    RowName());

struct PairCase {
    const char* name;
    std::string x;
    std::int32_t xUnit;
    std::string y;
    std::int32_t yUnit;
};

// Ties the three functions together: join each half, put a comma between, split, then take the
// suffixes off. It holds only for values without commas, blanks or suffix text of their own, as
// the PairTexts cases show.
class PairRoundTripTest : public testing::TestWithParam<PairCase> { };

// How the settings dialog writes a pair item and reads it back.
TEST_P(PairRoundTripTest, WritingThenReadingGivesTheHalvesBack)
{
    const PairCase& pair = GetParam();
    std::string x;
    std::string y;
    ASSERT_TRUE(JoinValueUnit(pair.x, pair.xUnit, x));
    ASSERT_TRUE(JoinValueUnit(pair.y, pair.yUnit, y));
    std::array<std::string, 2> halves;
    // ASSERT, because the halves checked below mean nothing unless the text split into exactly
    // two.
    ASSERT_EQ(SplitCommaText(x + "," + y, halves), 2);
    std::string value;
    // Starts at -1, which is no valid unit, so a call that leaves it unset is noticed.
    std::int32_t unit = -1;
    SplitValueUnit(halves[0], value, unit);
    EXPECT_EQ(value, pair.x);
    EXPECT_EQ(unit, pair.xUnit);
    SplitValueUnit(halves[1], value, unit);
    EXPECT_EQ(value, pair.y);
    EXPECT_EQ(unit, pair.yUnit);
}

// The last row starts with a kanji, which passes because the 5 supplies the digit. Its literal is
// split since "\xEA5" would read the 5 as part of the escape.
INSTANTIATE_TEST_SUITE_P(Pairs, PairRoundTripTest,
    testing::Values(PairCase { "mixed_units", "10", 0, "20", 1 }, PairCase { "metres", "1.5", 2, "2", 3 },
        PairCase { "negative_zero", "-3", 3, "0", 2 },
        PairCase { "kanji_value",
            "\x88\xEA"
            "5",
            1, "7", 0 }),
    RowName());

TEST(PairTexts, ACommaInsideAValueSplitsLikeTheSeparator)
{
    std::array<std::string, 2> halves;
    // Here X is "1,5" and Y is "20". The count of 3 is the only sign of trouble: the halves come
    // back as 1 and 5, and 20 is not stored.
    EXPECT_EQ(SplitCommaText("1,5,20", halves), 3);
    EXPECT_EQ(halves[0], "1");
    EXPECT_EQ(halves[1], "5");
}

TEST(PairTexts, AValueEndingInZusunLosesItWithMetres)
{
    std::string half;
    // Unit 2 appends ｍ, which turns the text into 5図寸ｍ, exactly the spelling of 5 with unit 3.
    // Reading cannot tell the two apart, so the value and the unit both change.
    ASSERT_TRUE(JoinValueUnit("5" + kZusun, 2, half));
    std::string value;
    std::int32_t unit = 0;
    SplitValueUnit(half, value, unit);
    EXPECT_EQ(value, "5");
    EXPECT_EQ(unit, 3);
}

} // namespace
