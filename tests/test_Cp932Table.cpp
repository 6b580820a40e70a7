// Code page 932 as Windows converts it, on whichever codec this platform
// has: Windows' own calls, or the table made from them elsewhere.

#include <string>

#include <gtest/gtest.h>

#include "Cp932.h"
#include "RowName.h"
#include "TestTexts.h"

namespace {

using rows::PrintTo;

enum class Way { Both, ReadOnly, WriteOnly };

struct CodecCase {
    const char* name;
    std::string bytes;
    std::u16string text;
    Way way;
};

class Cp932Codec : public testing::TestWithParam<CodecCase> { };

TEST_P(Cp932Codec, GivesWindowsBytesAndCharacters)
{
    const CodecCase& row = GetParam();
    if (row.way != Way::WriteOnly) {
        EXPECT_EQ(Cp932ToUtf16(row.bytes), row.text);
    }
    if (row.way != Way::ReadOnly) {
        EXPECT_EQ(Utf16ToCp932(row.text), row.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Cp932Codec,
    testing::Values(CodecCase { "caption", texts::kTitleCp932, u"[Tovel] k731：四角の作図", Way::Both },
        // ICU's windows-31j turns these three round.
        CodecCase { "controls_1a_1c_7f", "\x1A\x1C\x7F", u"\x1A\x1C\x7F", Way::Both },
        CodecCase { "backslash_and_tilde_stay_ascii", "\\~", u"\\~", Way::Both },
        CodecCase { "full_width_backslash_and_wave", "\x81\x5F\x81\x60", u"\uFF3C\uFF5E", Way::Both },
        CodecCase { "half_width_katakana", "\xB1\xDF", u"\uFF71\uFF9F", Way::Both },
        CodecCase { "nec_row_13", "\x87\x40\x87\x54", u"\u2460\u2160", Way::Both },
        CodecCase { "ibm_extension", "\xFA\x40\xFA\x5C", u"\u2170\u7E8A", Way::Both },
        CodecCase { "user_defined_area", "\xF0\x40\xF9\xFC", u"\uE000\uE757", Way::Both },
        CodecCase { "stray_single_bytes", "\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", Way::Both },
        CodecCase { "the_default_character_itself", "\x81\x45", u"\u30FB", Way::Both },
        // Duplicates are read, and written as the first of them; NEC's
        // selection of IBM's characters is written as IBM's own.
        CodecCase { "nec_selected_ibm_read", "\xEE\xEF\xED\x40", u"\u2170\u7E8A", Way::ReadOnly },
        CodecCase { "nec_row_13_read", "\x87\x90\xFA\x4A", u"\u2252\u2160", Way::ReadOnly },
        CodecCase { "jis_before_nec_and_ibm", "\x81\xE0\x81\xE6\x81\xCA", u"\u2252\u2235\uFFE2", Way::WriteOnly },
        // Byte strings that are no characters.
        CodecCase { "pair_that_is_no_character", "\x81 a", u"\u30FBa", Way::ReadOnly },
        CodecCase { "trail_out_of_range", "\x81\x7F\x9F\xFD", u"\u30FB\u30FB", Way::ReadOnly },
        CodecCase { "lead_byte_at_the_end", "a\x81", u"a\u30FB", Way::ReadOnly },
        CodecCase {
            "lead_byte_before_a_zero_byte", std::string("\x81\0a", 3), std::u16string(u"\u30FB\0a", 3), Way::ReadOnly },
        // Characters it cannot hold: one "?" each, never a look-alike.
        CodecCase { "latin_look_alikes", "a?????b", u"a\u00E9\u00A5\u00A2\u00AC\u00B7b", Way::WriteOnly },
        CodecCase { "zero_width_characters", "???", u"\u00AD\u200B\uFEFF", Way::WriteOnly },
        CodecCase { "beyond_the_bmp", "x?y", u"x\U0001F600y", Way::WriteOnly },
        CodecCase { "lone_surrogates", "a??", u"a\xDC00\xD800", Way::WriteOnly },
        CodecCase { "kanji_outside_jis", "?", u"\u4E02", Way::WriteOnly }),
    RowName());

TEST(Cp932Codec, EmptyTexts)
{
    EXPECT_EQ(Cp932ToUtf16(""), u"");
    EXPECT_EQ(Utf16ToCp932(u""), "");
    EXPECT_EQ(Utf8ToCp932(""), "");
}

TEST(Cp932Codec, FromUtf8)
{
    EXPECT_EQ(Utf8ToCp932(texts::kTitle), texts::kTitleCp932);
    EXPECT_EQ(Utf8ToCp932("\xF0\x9F\x98\x80\xC3\xA9"), "??");
}

} // namespace
