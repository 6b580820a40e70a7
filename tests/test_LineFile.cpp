// Line files: the reading rules shared by both files, CR LF writing, and
// writes that fail part way without touching the old file.

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "LineFile.h"
#include "RowName.h"
#include "TempFolder.h"

namespace {

std::vector<std::string> readLines(const std::string& path, int count)
{
    LineReader reader;
    EXPECT_TRUE(reader.open(path));
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    for (std::string& line : lines)
        EXPECT_TRUE(reader.readLine(line));
    return lines;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines; // then every further line is empty
};

class LineReaderTest : public testing::TestWithParam<ReadCase> { };

TEST_P(LineReaderTest, ReadsLinesThenEmptyTextsPastTheEnd)
{
    TempFolder folder;
    const std::string path = folder.file("lines.txt");
    WriteBytes(path, GetParam().bytes);
    std::vector<std::string> expected = GetParam().lines;
    expected.resize(expected.size() + 3);
    EXPECT_EQ(readLines(path, static_cast<int>(expected.size())), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, LineReaderTest,
    testing::Values(ReadCase { "crlf", "a\r\nb\r\n", { "a", "b" } }, ReadCase { "lf", "a\nb\n", { "a", "b" } },
        ReadCase { "no_final_end", "a\r\nb", { "a", "b" } }, ReadCase { "lone_cr_dropped", "a\rb\r\nc", { "ab", "c" } },
        ReadCase { "empty_lines", "\r\n\r\nx\r\n", { "", "", "x" } }, ReadCase { "empty_file", "", {} },
        ReadCase { "blanks_kept", "  a \t\r\n", { "  a \t" } }, ReadCase { "cr_before_cr_lf", "a\r\r\n", { "a" } },
        ReadCase { "long_line", std::string(200000, 'x') + "\r\ny", { std::string(200000, 'x'), "y" } },
        ReadCase { "nul_bytes", std::string("a\0b\r\n", 5), { std::string("a\0b", 3) } }),
    RowName());

TEST(LineReaderFailure, AReadThatFailsIsReported)
{
    // /proc/self/mem opens, but reading it from its start fails.
    TempFolder folder;
    const std::string path = folder.file("unreadable");
    std::filesystem::create_symlink("/proc/self/mem", path);
    LineReader reader;
    ASSERT_TRUE(reader.open(path));
    std::string line;
    EXPECT_FALSE(reader.readLine(line));
}

TEST(LineReaderFailure, NoFileDoesNotOpen)
{
    TempFolder folder;
    LineReader reader;
    EXPECT_FALSE(reader.open(folder.file("missing")));
}

TEST(FileExistence, AFolderIsNoFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("dir"));
    WriteBytes(folder.file("file"), "");
    EXPECT_FALSE(FileExists(folder.file("dir")));
    EXPECT_TRUE(FileExists(folder.file("file")));
    EXPECT_FALSE(FileExists(folder.file("missing")));
    DeleteFileIfExists(folder.file("dir"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("dir")));
}

// The two ways the program's files are written: the exchange file on every
// change, the preset file once at the end.
struct WriterCase {
    const char* name;
    Durability durability;
    InPlaceFailure inPlaceFailure;
};

class LineWriters : public testing::TestWithParam<WriterCase> {
protected:
    bool write(const std::string& path, const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
            AppendLine(text, line);
        return ReplaceFile(path, text, GetParam().durability, GetParam().inPlaceFailure);
    }
};

TEST_P(LineWriters, EndEveryLineWithCrLf)
{
    TempFolder folder;
    const std::vector<std::string> lines = { "a", "", " b " };
    ASSERT_TRUE(write(folder.file("out"), lines));
    EXPECT_EQ(ReadBytes(folder.file("out")), "a\r\n\r\n b \r\n");
    ASSERT_TRUE(write(folder.file("out"), { "c" }));
    EXPECT_EQ(ReadBytes(folder.file("out")), "c\r\n");
}

TEST_P(LineWriters, FailOnAFolderInPlaceOfTheFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("out"));
    EXPECT_FALSE(write(folder.file("out"), { "a" }));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("out")));
    EXPECT_EQ(ListFolder(folder.path()), "out ");
}

TEST_P(LineWriters, FailWhenTheFileCannotGrowAndLeaveTheOldOne)
{
    TempFolder folder;
    const std::string path = folder.file("out");
    WriteBytes(path, "old\r\n");
    EXPECT_FALSE(WithFileSizeLimit(10, [&] { return write(path, { std::string(100, 'x') }); }));
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(ListFolder(folder.path()), "out ");
}

TEST_P(LineWriters, KeepTheModeOfTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.file("out");
    WriteBytes(path, "old\r\n");
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    ASSERT_TRUE(write(path, { "new" }));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

TEST_P(LineWriters, FailWhenTheFolderCannotHoldFiles)
{
    TempFolder folder;
    WriteBytes(folder.file("plain"), "");
    EXPECT_FALSE(write(folder.file("plain/out"), { "a" }));
    EXPECT_EQ(ListFolder(folder.path()), "plain ");
}

INSTANTIATE_TEST_SUITE_P(Writers, LineWriters,
    testing::Values(WriterCase { "Cached", Durability::Cached, InPlaceFailure::Emptied },
        WriterCase { "Flushed", Durability::Flushed, InPlaceFailure::Restored }),
    RowName());

struct PathCase {
    const char* name;
    std::string path;
    std::string folder;
    std::string withDat;
};

class PathNames : public testing::TestWithParam<PathCase> { };

TEST_P(PathNames, FolderAndExtension)
{
    EXPECT_EQ(FolderOf(GetParam().path), GetParam().folder);
    EXPECT_EQ(ReplaceExtension(GetParam().path, ".dat"), GetParam().withDat);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathNames,
    testing::Values(PathCase { "plain", "/opt/k731z", "/opt/", "/opt/k731z.dat" },
        PathCase { "with_extension", "/opt/k731z.exe", "/opt/", "/opt/k731z.dat" },
        PathCase { "dot_in_folder", "/opt/v1.2/k731z", "/opt/v1.2/", "/opt/v1.2/k731z.dat" },
        PathCase { "two_dots", "/a/k.7.bin", "/a/", "/a/k.7.dat" }),
    RowName());

TEST(ExecutablePath, IsThisTestProgram)
{
    EXPECT_EQ(std::filesystem::path(ExecutablePath()).filename(), "k731_unit_tests");
}

} // namespace
