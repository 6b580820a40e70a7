// Line files on Windows' file system: a target held open by another
// program, a read-only target, a full disk, and code page 932 paths whose
// second byte is a backslash.

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>
#include <gtest/gtest.h>

#include "ExchangeFile.h"
#include "LineFile.h"
#include "RowName.h"
#include "TempFolder.h"

namespace {

using rows::PrintTo;

const std::vector<std::string> kNewLines = { "new" };

bool replaceLines(const std::string& path, const std::vector<std::string>& lines, Durability durability)
{
    std::string text;
    for (const std::string& line : lines)
        AppendLine(text, line);
    return ReplaceFileText(path, text, durability, InPlaceFailure::Restored);
}

bool underWine()
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

class HeldFile final {
public:
    HeldFile(const std::string& path, DWORD share)
        : m_handle(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~HeldFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

struct HoldCase {
    const char* name;
    DWORD share;
};

class HeldOpen : public testing::TestWithParam<HoldCase> {
protected:
    bool allowsDeletion() const { return (GetParam().share & FILE_SHARE_DELETE) != 0; }

    TempFolder m_folder;
    const std::string m_path = m_folder.file(kExchangeFileName);
};

// Windows renames nothing over a file that is open, whatever its sharing.
TEST_P(HeldOpen, TheReplaceFailsAndLeavesNoTemporary)
{
    WriteBytes(m_path, "old\r\n");
    {
        HeldFile reader(m_path, GetParam().share);
        ASSERT_TRUE(reader.held());
        EXPECT_FALSE(replaceLines(m_path, kNewLines, Durability::Cached));
        EXPECT_EQ(ListFolder(m_folder.path()), "k731.dat ");
    }
    EXPECT_EQ(ReadBytes(m_path), "old\r\n");
}

// The failed write then deletes the exchange file. A reader that does not
// allow deletion (the C library's fopen allows reading and writing only)
// keeps it with its old values; one that does lets it go when it closes.
// Either way the next write after the reader has let go puts the new values in.
TEST_P(HeldOpen, TheExchangeFileKeepsItsOldValuesOrGoesWithTheReader)
{
    const ExchangeValues before = { "1,2", 3, "4", "5", "6" };
    const ExchangeValues after = { "7,8", 0, "9", "10", "11" };
    ASSERT_TRUE(WriteExchangeValues(m_path, before));
    {
        HeldFile reader(m_path, GetParam().share);
        ASSERT_TRUE(reader.held());
        EXPECT_FALSE(WriteExchangeValues(m_path, after));
    }
    EXPECT_EQ(FileExists(m_path), !allowsDeletion());
    if (!allowsDeletion()) {
        EXPECT_EQ(ReadExchangeValues(m_path), before);
    }
    EXPECT_TRUE(WriteExchangeValues(m_path, after));
    EXPECT_EQ(ReadExchangeValues(m_path), after);
}

INSTANTIATE_TEST_SUITE_P(Sharing, HeldOpen,
    testing::Values(HoldCase { "no_sharing", 0 }, HoldCase { "read", FILE_SHARE_READ },
        HoldCase { "read_write", FILE_SHARE_READ | FILE_SHARE_WRITE },
        HoldCase { "read_write_delete", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE }),
    RowName());

TEST(ReadOnlyTarget, IsNotReplaced)
{
    if (underWine())
        GTEST_SKIP() << "Wine's MoveFileEx replaces a read-only file, which Windows refuses";
    TempFolder folder;
    const std::string path = folder.file("k731.dat");
    WriteBytes(path, "old\r\n");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(replaceLines(path, kNewLines, Durability::Cached));
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A small disk given as a drive (scripts/test-wine.sh maps a tmpfs).
TEST(FullDisk, LeavesTheOldFileAndNoTemporary)
{
    const char* drive = std::getenv("K731_SMALL_DRIVE");
    if (!drive || !*drive)
        GTEST_SKIP() << "no small disk is mapped to a drive (K731_SMALL_DRIVE)";
    const std::string folder = std::string(drive) + "\\full\\";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const std::string path = folder + "k731.dat";
    WriteBytes(path, "old\r\n");
    // Fills the disk to its last block.
    const std::string filler = folder + "filler";
    const HANDLE fill = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(fill, INVALID_HANDLE_VALUE);
    const std::string block(4096, 'f');
    DWORD written = 0;
    while (WriteFile(fill, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) && written > 0) { }
    CloseHandle(fill);
    const std::vector<std::string> lines(100, std::string(100, 'n'));
    EXPECT_FALSE(replaceLines(path, lines, Durability::Flushed));
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(ListFolder(folder), "filler k731.dat ");
    DeleteFileA(filler.c_str());
    EXPECT_TRUE(replaceLines(path, lines, Durability::Flushed));
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
}

struct KanjiPathCase {
    const char* name;
    std::string folder; // code page 932 bytes
    std::wstring wideFolder;
    std::string file;
    std::wstring wideFile;
};

class KanjiPaths : public testing::TestWithParam<KanjiPathCase> { };

// 表 is 95 5C and ソ is 83 5C: a walk by bytes would take their second byte
// for a separator.
TEST_P(KanjiPaths, AreWrittenWhereTheyName)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "code page 932 paths need the ANSI code page 932, not " << GetACP();
    TempFolder root;
    const KanjiPathCase& row = GetParam();
    const std::string folder = root.file(row.folder) + "\\";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + row.file;
    EXPECT_EQ(FolderOf(path), folder);
    ASSERT_TRUE(replaceLines(path, kNewLines, Durability::Cached));
    const std::filesystem::path wide = std::filesystem::path(root.path()) / row.wideFolder / row.wideFile;
    EXPECT_TRUE(std::filesystem::is_regular_file(wide));
    EXPECT_EQ(std::filesystem::file_size(wide), 5U);
    LineReader reader;
    ASSERT_TRUE(reader.open(path));
    std::string line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "new");
    const std::filesystem::directory_iterator entries(root.path());
    EXPECT_EQ(std::distance(entries, std::filesystem::directory_iterator()), 1) << "only the folder lies in the root";
}

INSTANTIATE_TEST_SUITE_P(Paths, KanjiPaths,
    testing::Values(KanjiPathCase { "kanji_folder", "\x95\x5C", L"表", "k731.dat", L"k731.dat" },
        KanjiPathCase { "katakana_folder_and_file", "\x83\x5C\x83\x5C", L"ソソ", "\x95\x5C.dat", L"表.dat" }),
    RowName());

} // namespace
