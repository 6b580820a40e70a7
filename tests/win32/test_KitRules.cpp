// The Win32 kit's rules that need no window: completion against the items,
// the item a shown text stands for, the bytes a shown text keeps, and the
// access key of a caption.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccessKeys.h"
#include "Completion.h"
#include "RowName.h"
#include "TestTexts.h"
#include "WideText.h"

namespace {

using winui::FindCompletion;
using winui::FindShownItem;

// 81 7F: a lead byte before a byte that ends no character, shown as "・".
const std::string kNotCp932 = "xy\x81\x7F";

struct CompletionCase {
    const char* name;
    std::wstring typed;
    std::vector<std::string> items;
    std::optional<std::size_t> item;
    std::wstring shown; // the field then; empty when nothing is completed
};

class Completion : public testing::TestWithParam<CompletionCase> { };

TEST_P(Completion, FindsTheFirstItemTheTypedTextBeginsAndKeepsTheTypedLetters)
{
    const CompletionCase& row = GetParam();
    const std::optional<std::size_t> item = FindCompletion(row.typed, row.items);
    ASSERT_EQ(item, row.item);
    if (item) {
        EXPECT_EQ(winui::CompletedText(row.typed, winui::WideOf(row.items[*item])), row.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Completion,
    testing::Values(CompletionCase { "other_letter_case", L"ab", { texts::kUnspecified, "ABC-10" }, 1, L"abC-10" },
        CompletionCase { "the_first_of_several", L"1", { "10", "15" }, 0, L"10" },
        CompletionCase { "a_whole_item", L"abc", { "ABC" }, 0, L"abc" },
        CompletionCase { "no_item_begins_it", L"12", { "1", "21" }, std::nullopt, L"" },
        CompletionCase { "an_item_shorter_than_the_text", L"abcd", { "abc" }, std::nullopt, L"" },
        CompletionCase { "nothing_typed", L"", { "a" }, std::nullopt, L"" },
        // "(無", typed as "(無"; "(無指定)" in code page 932.
        CompletionCase { "kanji", L"(無", { "10", texts::kUnspecified }, 1, L"(無指定)" },
        // "ａ" against "Ａｂ": full-width letters of the other case.
        CompletionCase { "full_width_letters", L"ａ", { "\x82\x60\x82\x82" }, 0, L"ａｂ" },
        // "1表": a one-byte and a two-byte character whose second byte is a backslash.
        CompletionCase { "double_byte_after_single", L"1表", { "1\x95\x5C\x8E\xA6" }, 0, L"1表示" },
        CompletionCase { "an_item_not_code_page_932", L"x", { kNotCp932 }, 0, L"xy・" }),
    RowName());

TEST(ShownItem, IsTheHintedItemIfItShowsTheTextElseTheFirstThatShowsItExactly)
{
    const std::vector<std::string> items = { "Abc", "abc", kNotCp932, "abc" };
    EXPECT_EQ(FindShownItem(L"abc", items, std::nullopt), 1U);
    EXPECT_EQ(FindShownItem(L"abc", items, 3), 3U);
    EXPECT_EQ(FindShownItem(L"abc", items, 0), 1U) << "the hint does not show the text";
    EXPECT_EQ(FindShownItem(L"xy・", items, std::nullopt), 2U);
    EXPECT_EQ(FindShownItem(L"ab", items, std::nullopt), std::nullopt);
}

TEST(ShownBytes, AreTheKnownBytesWhileTheyAreShownElseTheTextConverted)
{
    EXPECT_EQ(winui::BytesOf(L"xy・", kNotCp932), kNotCp932);
    EXPECT_EQ(winui::BytesOf(L"xy・z", kNotCp932), "xy\x81\x45z");
    EXPECT_EQ(winui::BytesOf(L"(無指定)", ""), texts::kUnspecified);
    // A character that code page 932 cannot hold.
    EXPECT_EQ(winui::BytesOf(L"é", ""), "?");
}

TEST(AccessKey, IsTheCharacterAfterASingleAmpersand)
{
    EXPECT_EQ(winui::AccessKeyOf(L"全般(&0)"), L'0');
    EXPECT_EQ(winui::AccessKeyOf(L"設定(&S)"), L'S');
    EXPECT_EQ(winui::AccessKeyOf(L"A && B"), 0);
    EXPECT_EQ(winui::AccessKeyOf(L"&&&x"), L'x');
    EXPECT_EQ(winui::AccessKeyOf(L"none&"), 0);
    EXPECT_TRUE(winui::SameKey(L's', L'S'));
    EXPECT_FALSE(winui::SameKey(L'1', L'2'));
}

} // namespace
