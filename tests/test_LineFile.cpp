// Line files: the reading rules shared by both files, CR LF writing, writes
// that fail part way without touching the old file, the executable's path
// and the temporaries an interrupted write leaves.

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "LineFile.h"
#include "RowName.h"
#ifndef _WIN32
#include "SystemCalls.h"
#endif
#include "TempFolder.h"

namespace {

using rows::PrintTo;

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
        ReadCase { "nul_bytes", std::string("a\0b\r\n", 5), { std::string("a\0b", 3) } },
        // The reader takes the file in chunks of 64 KiB; lines that cross them.
        ReadCase { "line_across_a_chunk", std::string(65530, 'a') + "\r\n" + std::string(20, 'b') + "\r\nc",
            { std::string(65530, 'a'), std::string(20, 'b'), "c" } },
        ReadCase { "cr_lf_split_by_a_chunk", std::string(65535, 'a') + "\r\nb", { std::string(65535, 'a'), "b" } },
        ReadCase { "line_of_a_chunk_exactly", std::string(65536, 'a') + "\nb", { std::string(65536, 'a'), "b" } },
        ReadCase { "long_line_without_end", "a\n" + std::string(140000, 'x'), { "a", std::string(140000, 'x') } },
        ReadCase { "lone_crs_in_a_long_line", std::string(70000, 'x') + "\r" + std::string(70000, 'y') + "\r\n",
            { std::string(70000, 'x') + std::string(70000, 'y') } },
        ReadCase { "long_lines_in_a_row", std::string(100000, 'p') + "\n" + std::string(100000, 'q') + "\n",
            { std::string(100000, 'p'), std::string(100000, 'q') } }),
    RowName());

#ifndef _WIN32 // /proc/self/mem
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
#endif

TEST(LineReaderFailure, NoFileDoesNotOpen)
{
    TempFolder folder;
    LineReader reader;
    EXPECT_FALSE(reader.open(folder.file("missing")));
}

#ifndef _WIN32 // FIFOs and /dev/zero
// A FIFO would make the open wait for a writer, for good if none comes.
TEST(LineReaderFailure, OnlyARegularFileOpensAndNothingWaits)
{
    TempFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("dir"));
    for (const std::string& path : { fifo, folder.file("dir"), std::string("/dev/zero") }) {
        EXPECT_TRUE(FinishesWithin(std::chrono::seconds(10), [&] {
            LineReader reader;
            return !reader.open(path);
        })) << path;
    }
}
#endif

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
        return ReplaceFileText(path, text, GetParam().durability, GetParam().inPlaceFailure);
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

#ifndef _WIN32 // a file size limit
TEST_P(LineWriters, FailWhenTheFileCannotGrowAndLeaveTheOldOne)
{
    TempFolder folder;
    const std::string path = folder.file("out");
    WriteBytes(path, "old\r\n");
    EXPECT_FALSE(WithFileSizeLimit(10, [&] { return write(path, { std::string(100, 'x') }); }));
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(ListFolder(folder.path()), "out ");
}
#endif

#ifndef _WIN32 // POSIX modes
// The permission bits of the old file stay; set-id and sticky bits never
// pass to the new file. A new file takes the mode the umask gives.
TEST_P(LineWriters, KeepThePermissionsOfTheOldFileAndNothingElse)
{
    TempFolder folder;
    const std::string path = folder.file("out");
    for (const auto& [old, kept] : { std::pair { 0640, 0640 }, { 0600, 0600 }, { 04755, 0755 }, { 02770, 0770 },
             { 01777, 0777 }, { 06711, 0711 } }) {
        WriteBytes(path, "old\r\n");
        ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(old)), 0);
        ASSERT_TRUE(write(path, { "new" }));
        EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(kept)) << std::oct << old;
    }
    std::filesystem::remove(path);
    const mode_t mask = ::umask(027);
    EXPECT_TRUE(write(path, { "new" }));
    ::umask(mask);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}
#endif

#ifndef _WIN32 // NAME_MAX; Windows' ANSI paths stop at MAX_PATH in all
// A file beside the executable bears its name: the temporary must fit
// beside a name of any length the folder takes.
TEST_P(LineWriters, SucceedBesideAFileOfTheLongestName)
{
    TempFolder folder;
    const std::string name(NAME_MAX, 'n');
    WriteBytes(folder.file(name), "old\r\n");
    ASSERT_TRUE(write(folder.file(name), { "new" }));
    EXPECT_EQ(ReadBytes(folder.file(name)), "new\r\n");
    EXPECT_EQ(ListFolder(folder.path()), name + " ");
}
#endif

#ifndef _WIN32 // POSIX folder permissions
// A folder the user may not write, with files the user may: no temporary
// can be made, so each file is rewritten in place.
TEST_P(LineWriters, RewriteInPlaceWhereTheFolderTakesNoNewFile)
{
    TempFolder folder;
    const std::string path = folder.file("out");
    WriteBytes(path, std::string(5000, 'o') + "\r\n");
    std::filesystem::permissions(path, std::filesystem::perms(0666));
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
    EXPECT_TRUE(AsOtherUser([&] { return write(path, { "new", "lines" }); }));
    EXPECT_EQ(ReadBytes(path), "new\r\nlines\r\n");
    EXPECT_EQ(ListFolder(folder.path()), "out ");
    EXPECT_FALSE(AsOtherUser([&] { return write(folder.file("absent"), { "new" }); }));
    EXPECT_EQ(ListFolder(folder.path()), "out ");
}
#endif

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
    EXPECT_EQ(std::filesystem::path(ExecutablePath()).stem(), "k731_unit_tests");
}

#ifndef _WIN32 // /proc and the system calls replaced
// Without /proc, or for a path too long for it, the path the program was
// started with stands in, made absolute; without either, there is none.
struct StartCase {
    const char* name;
    const char* procPath; // nullptr: /proc cannot tell
    const char* started; // AT_EXECFN
    const char* folder; // the current folder; nullptr: it cannot be had
    std::string expected;
};

const StartCase* g_start = nullptr;

class StartedPath : public testing::TestWithParam<StartCase> {
protected:
    void SetUp() override
    {
        g_start = &GetParam();
        m_real = fileos::Calls();
        fileos::Calls().readlink = [](const char*, char* buffer, std::size_t size) -> ssize_t {
            if (!g_start->procPath) {
                errno = ENOENT;
                return -1;
            }
            const std::size_t n = std::min(size, std::strlen(g_start->procPath));
            std::memcpy(buffer, g_start->procPath, n);
            return static_cast<ssize_t>(n);
        };
        fileos::Calls().getauxval = [](unsigned long) { return reinterpret_cast<unsigned long>(g_start->started); };
        fileos::Calls().getcwd
            = [](char*, std::size_t) { return g_start->folder ? ::strdup(g_start->folder) : nullptr; };
    }
    void TearDown() override { fileos::Calls() = m_real; }

    fileos::SystemCalls m_real {};
};

TEST_P(StartedPath, GivesTheExecutablesFullPathOrNone)
{
    EXPECT_EQ(ExecutablePath(), GetParam().expected);
}

const std::string kTooLong = "/" + std::string(PATH_MAX, 'd') + "/k731z";

INSTANTIATE_TEST_SUITE_P(Starts, StartedPath,
    testing::Values(StartCase { "proc", "/opt/k731/k731z", "./k731z", "/home/u", "/opt/k731/k731z" },
        StartCase { "no_proc_absolute", nullptr, "/opt/k731/k731z", "/home/u", "/opt/k731/k731z" },
        StartCase { "no_proc_relative", nullptr, "bin/k731z", "/home/u", "/home/u/bin/k731z" },
        StartCase { "no_proc_from_its_folder", nullptr, "./k731z", "/opt/k731", "/opt/k731/./k731z" },
        StartCase { "too_long_for_proc", kTooLong.c_str(), "/short/k731z", "/home/u", "/short/k731z" },
        StartCase { "no_proc_no_folder", nullptr, "./k731z", nullptr, "" },
        StartCase { "no_proc_nothing_started", nullptr, nullptr, "/home/u", "" },
        StartCase { "proc_not_absolute", "k731z", nullptr, "/home/u", "" }),
    RowName());
#endif

// Only the names temporaries are given count: nothing else is ever removed.
TEST(StaleTemporaries, OnlyTemporariesOfItsOwnKindAreRemoved)
{
    TempFolder folder;
    const std::vector<std::string> stale = { ".k731-abcd1234.tmp", ".k731-00000000.tmp", ".k731-zzzzzzzz.tmp" };
    std::vector<std::string> kept = { "k731.dat", "k731z.dat", "k731z.dat.Ab12Cd", ".k731-abc.tmp",
        ".k731-abcd12345.tmp", ".k731-abcd1234.tmpx", "x.k731-abcd1234.tmp", ".k731-abcd-234.tmp" };
#ifndef _WIN32
    kept.push_back(".k731-ABCD1234.tmp"); // another name only where names have a case
#endif
    for (const std::string& name : stale)
        WriteBytes(folder.file(name), "x");
    for (const std::string& name : kept)
        WriteBytes(folder.file(name), "x");
    std::filesystem::create_directory(folder.file("sub"));
    WriteBytes(folder.file("sub/.k731-abcd1234.tmp"), "x");
    RemoveStaleTemporaries(folder.path());
    std::set<std::string> left(kept.begin(), kept.end());
    left.insert("sub");
    std::string expected;
    for (const std::string& name : left)
        expected += name + " ";
    EXPECT_EQ(ListFolder(folder.path()), expected);
    EXPECT_TRUE(std::filesystem::exists(folder.file("sub/.k731-abcd1234.tmp")));
}

#ifndef _WIN32 // fork, and a system call replaced
TEST(StaleTemporaries, AFailedReplacementLeavesNoneAndAnInterruptedOneIsOfThatKind)
{
    TempFolder folder;
    const std::string path = folder.file("out");
    EXPECT_FALSE(WithFileSizeLimit(10,
        [&] { return ReplaceFileText(path, std::string(100, 'x'), Durability::Flushed, InPlaceFailure::Restored); }));
    EXPECT_EQ(ListFolder(folder.path()), "");
    // Stopped before its rename, the replacement leaves its temporary.
    const pid_t child = ::fork();
    if (child == 0) {
        fileos::Calls().rename = [](const char*, const char*) -> int { ::_exit(0); };
        ReplaceFileText(path, "new\r\n", Durability::Cached, InPlaceFailure::Emptied);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto entries = std::filesystem::directory_iterator(folder.path());
    ASSERT_EQ(std::distance(begin(entries), end(entries)), 1);
    const std::string left = std::filesystem::directory_iterator(folder.path())->path().filename().string();
    EXPECT_TRUE(IsTemporaryName(left)) << left;
    RemoveStaleTemporaries(folder.path());
    EXPECT_EQ(ListFolder(folder.path()), "");
}

// Another process, a copy on another desktop, is stopped in the middle of its
// replacement: its temporary is not one left by a kill, and stays.
TEST(StaleTemporaries, OneThatItsWriterStillHoldsStays)
{
    TempFolder folder;
    const std::string path = folder.file("out");
    static int inRename[2];
    static int goOn[2];
    ASSERT_EQ(::pipe(inRename), 0);
    ASSERT_EQ(::pipe(goOn), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        fileos::Calls().rename = [](const char* from, const char* to) -> int {
            char byte = 0;
            if (::write(inRename[1], &byte, 1) != 1 || ::read(goOn[0], &byte, 1) != 1)
                ::_exit(2);
            return std::rename(from, to);
        };
        ::_exit(ReplaceFileText(path, "new\r\n", Durability::Cached, InPlaceFailure::Emptied) ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(inRename[0], &byte, 1), 1);
    RemoveStaleTemporaries(folder.path());
    const auto entries = std::filesystem::directory_iterator(folder.path());
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1) << "the writer's temporary stays";
    ASSERT_EQ(::write(goOn[1], &byte, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ListFolder(folder.path()), "out ");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    for (int fd : { inRename[0], inRename[1], goOn[0], goOn[1] })
        ::close(fd);
}
#endif

} // namespace
