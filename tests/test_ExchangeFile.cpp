// The exchange file the drawing command reads: its header check, defaults,
// exact bytes, and what a failed read or write leaves behind.

#include <filesystem>

#include <gtest/gtest.h>

#include "ExchangeFile.h"
#include "RowName.h"
#include "TempFolder.h"
#include "TestTexts.h"

namespace {

using rows::PrintTo;

using texts::kHeader;
const std::string kHeaderLine = kHeader + "\r\n";

ExchangeValues values(
    std::string offset, std::int32_t base, std::string size, std::string division, std::string chamfer)
{
    return { std::move(offset), base, std::move(size), std::move(division), std::move(chamfer) };
}

struct ReadCase {
    const char* name;
    std::string bytes;
    ExchangeValues expected;
};

class ExchangeRead : public testing::TestWithParam<ReadCase> { };

TEST_P(ExchangeRead, TakesTheValuesOrTheDefaultsAndLeavesTheFile)
{
    TempFolder folder;
    const std::string path = folder.file(kExchangeFileName);
    WriteBytes(path, GetParam().bytes);
    EXPECT_EQ(ReadExchangeValues(path), GetParam().expected);
    EXPECT_EQ(ReadBytes(path), GetParam().bytes);
}

const ExchangeValues kDefaults;
const std::string kLong(300, 'L');

INSTANTIATE_TEST_SUITE_P(Files, ExchangeRead,
    testing::Values(
        ReadCase { "full", kHeaderLine + "1,2\r\n4\r\n10,20\r\n3\r\n5\r\n", values("1,2", 4, "10,20", "3", "5") },
        ReadCase { "empty_file", "", kDefaults },
        ReadCase { "window_title_header", texts::kTitleCp932 + "\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", kDefaults },
        ReadCase { "header_one_byte_off", kHeader + "x\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", kDefaults },
        ReadCase {
            "header_padded", " \t" + kHeader + " \t\r\na\r\n1\r\nb\r\nc\r\nd\r\n", values("a", 1, "b", "c", "d") },
        ReadCase { "header_only", kHeaderLine, values("", 0, "", "", "") },
        ReadCase { "header_only_no_end", kHeader, values("", 0, "", "", "") },
        ReadCase { "base_not_integer", kHeaderLine + "a\r\nfive\r\nb\r\nc\r\nd\r\n", values("a", 0, "b", "c", "d") },
        ReadCase { "base_outside", kHeaderLine + "a\r\n12\r\nb\r\nc\r\nd\r\n", values("a", 12, "b", "c", "d") },
        ReadCase { "base_negative", kHeaderLine + "a\r\n-1\r\nb\r\nc\r\nd\r\n", values("a", -1, "b", "c", "d") },
        ReadCase {
            "blanks_kept", kHeaderLine + " a \r\n0\r\n\tb\r\nc \r\n  \r\n", values(" a ", 0, "\tb", "c ", "  ") },
        ReadCase { "long_value", kHeaderLine + kLong + "\r\n0\r\nb\r\nc\r\nd\r\n", values(kLong, 0, "b", "c", "d") },
        ReadCase { "lf_ends", kHeader + "\na\n3\nb\nc\nd\n", values("a", 3, "b", "c", "d") },
        ReadCase { "no_final_end", kHeaderLine + "a\r\n3\r\nb\r\nc\r\nd", values("a", 3, "b", "c", "d") },
        ReadCase { "extra_lines", kHeaderLine + "a\r\n3\r\nb\r\nc\r\nd\r\nextra\r\n", values("a", 3, "b", "c", "d") },
        ReadCase { "invalid_bytes_kept", kHeaderLine + "\x81\r\n0\r\n\xFF\xFE\r\n\x80\r\n\xA0\r\n",
            values("\x81", 0, "\xFF\xFE", "\x80", "\xA0") }),
    RowName());

TEST(ExchangeReadAbsent, NoFileGivesTheDefaultsAndCreatesNone)
{
    TempFolder folder;
    const std::string path = folder.file(kExchangeFileName);
    EXPECT_EQ(ReadExchangeValues(path), kDefaults);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::create_directory(path);
    EXPECT_EQ(ReadExchangeValues(path), kDefaults);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

#ifndef _WIN32 // /proc/self/mem
TEST(ExchangeReadFailure, AFileThatCannotBeReadIsDeletedAndGivesTheDefaults)
{
    TempFolder folder;
    const std::string path = folder.file(kExchangeFileName);
    std::filesystem::create_symlink("/proc/self/mem", path);
    EXPECT_EQ(ReadExchangeValues(path), kDefaults);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
}
#endif

TEST(ExchangeWrite, WritesSixLinesWithCrLf)
{
    TempFolder folder;
    const std::string path = folder.file(kExchangeFileName);
    ASSERT_TRUE(WriteExchangeValues(path, kDefaults));
    EXPECT_EQ(ReadBytes(path),
        kHeaderLine + texts::kUnspecified + "\r\n0\r\n" + texts::kUnspecified + "\r\n" + texts::kUnspecified + "\r\n"
            + texts::kUnspecified + "\r\n");
    const ExchangeValues typed = values(" 1,2 ", -7, "\xFF", "", "9");
    ASSERT_TRUE(WriteExchangeValues(path, typed));
    EXPECT_EQ(ReadBytes(path), kHeaderLine + " 1,2 \r\n-7\r\n\xFF\r\n\r\n9\r\n");
    EXPECT_EQ(ReadExchangeValues(path), typed);
}

TEST(ExchangeWriteFailure, AFolderInPlaceOfTheFileStays)
{
    TempFolder folder;
    const std::string path = folder.file(kExchangeFileName);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(WriteExchangeValues(path, kDefaults));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

#ifndef _WIN32 // a file size limit
TEST(ExchangeWriteFailure, APartlyWrittenFileIsDeleted)
{
    TempFolder folder;
    const std::string path = folder.file(kExchangeFileName);
    WriteBytes(path, "previous");
    EXPECT_FALSE(WithFileSizeLimit(30, [&] { return WriteExchangeValues(path, kDefaults); }));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(WriteExchangeValues(path, kDefaults));
    EXPECT_EQ(ReadExchangeValues(path), kDefaults);
}
#endif

} // namespace
