// Windows' file calls as line files rely on them: a file open in the
// program may be read by others but not written, a new file's name that is
// taken is told from other failures, files are bytes (no text mode), and a
// rewrite in place, on a disk that takes no new file, puts the old bytes
// back when it fails.

#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>
#include <gtest/gtest.h>

#include "FileOs.h"
#include "LineFile.h"
#include "RowName.h"
#include "TempFolder.h"

namespace {

// A CR LF, a lone LF and a Ctrl-Z in the middle: text mode would change or
// end the content there.
const std::string kBytes = "a\r\nb\n\x1A"
                           "c\r\n";

HANDLE openOther(const std::string& path, DWORD access)
{
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, 0, nullptr);
}

struct OpenCase {
    const char* name;
    int (*open)(const std::string& path);
};

class OpenFile : public testing::TestWithParam<OpenCase> {
protected:
    TempFolder m_folder;
    const std::string m_path = m_folder.file("k731.dat");
};

TEST_P(OpenFile, MayBeReadButNotWrittenByOthers)
{
    WriteBytes(m_path, kBytes);
    const int fd = GetParam().open(m_path);
    ASSERT_GE(fd, 0);
    const HANDLE reader = openOther(m_path, GENERIC_READ);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    const HANDLE writer = openOther(m_path, GENERIC_WRITE);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE)
        CloseHandle(writer);
    EXPECT_TRUE(fileos::Close(fd));
}

INSTANTIATE_TEST_SUITE_P(Opens, OpenFile,
    testing::Values(OpenCase { "for_read", fileos::OpenForRead }, OpenCase { "for_update", fileos::OpenForUpdate },
        OpenCase { "for_rewrite", fileos::OpenForRewrite }),
    RowName());

// So that the write tries another temporary name instead of rewriting in place.
TEST(CreateNew, TellsATakenNameFromOtherFailures)
{
    TempFolder folder;
    WriteBytes(folder.file("taken.tmp"), "");
    int hold = -1;
    EXPECT_EQ(fileos::CreateNew(folder.file("taken.tmp"), "", hold), fileos::kNameTaken);
    const int missingFolder = fileos::CreateNew(folder.file("missing\\new.tmp"), "", hold);
    EXPECT_EQ(missingFolder, -1);
    const int fd = fileos::CreateNew(folder.file("new.tmp"), "", hold);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(fileos::Close(fd));
}

TEST(FileBytes, AreWrittenAndReadAsTheyAre)
{
    TempFolder folder;
    const std::string path = folder.file("k731.dat");
    int fd = fileos::OpenForRewrite(path);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(fileos::WriteAll(fd, kBytes.data(), kBytes.size()));
    EXPECT_TRUE(fileos::Close(fd));
    EXPECT_EQ(ReadBytes(path), kBytes);
    fd = fileos::OpenForUpdate(path);
    ASSERT_GE(fd, 0);
    std::string read(64, '\0');
    read.resize(static_cast<std::size_t>(fileos::ReadSome(fd, read.data(), read.size())));
    EXPECT_EQ(read, kBytes);
    EXPECT_TRUE(fileos::Close(fd));
}

// A folder on the small disk (scripts/wine-session.sh maps a tmpfs of 64
// KiB and 16 files as a drive), whose files are then made to fill every
// file the disk can hold, so that no new file can be made there.
class NoNewFile : public testing::Test {
protected:
    void SetUp() override
    {
        const char* drive = std::getenv("K731_SMALL_DRIVE");
        if (!drive || !*drive)
            GTEST_SKIP() << "no small disk is mapped to a drive (K731_SMALL_DRIVE)";
        m_folder = std::string(drive) + "\\no-new-file\\";
        ASSERT_TRUE(CreateDirectoryA(m_folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        m_path = m_folder + "k731.dat";
        WriteBytes(m_path, kBytes);
        for (int i = 0;; ++i) {
            const std::string filler = m_folder + "filler" + std::to_string(i);
            const HANDLE file = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                break;
            CloseHandle(file);
            m_fillers.push_back(filler);
        }
        ASSERT_FALSE(m_fillers.empty());
    }
    void TearDown() override
    {
        for (const std::string& filler : m_fillers)
            DeleteFileA(filler.c_str());
        DeleteFileA(m_path.c_str());
        RemoveDirectoryA(m_folder.c_str());
    }
    // Fills the disk's space up to its last block with the first filler.
    void fillTheSpace() const
    {
        const HANDLE file
            = CreateFileA(m_fillers.front().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const std::string block(4096, 'f');
        DWORD written = 0;
        while (WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) && written > 0) { }
        CloseHandle(file);
    }

    std::string m_folder;
    std::string m_path;
    std::vector<std::string> m_fillers;
};

std::string lines(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        AppendLine(text, std::string(100, 'n'));
    return text;
}

TEST_F(NoNewFile, TheFileIsRewrittenInPlaceByteForByte)
{
    const std::string text = lines(3);
    EXPECT_TRUE(ReplaceFileText(m_path, text, Durability::Cached, InPlaceFailure::Restored));
    EXPECT_EQ(ReadBytes(m_path), text);
}

TEST_F(NoNewFile, ARewriteThatFailsPartWayPutsTheOldBytesBack)
{
    fillTheSpace();
    EXPECT_FALSE(ReplaceFileText(m_path, lines(100), Durability::Cached, InPlaceFailure::Restored));
    EXPECT_EQ(ReadBytes(m_path), kBytes);
}

} // namespace
