// Both writers under the ways a write fails: the file cannot be created, a
// folder stands in its place, the file may not grow, the disk is full, the
// file may not grow in a folder that takes no new file. The exchange file
// then leaves no file behind (an empty one where none can be removed); the
// preset file keeps the previous one byte for byte. Neither leaves a
// temporary file.

#include <filesystem>

#include <gtest/gtest.h>
#include <sys/mount.h>

#include "ExchangeFile.h"
#include "LineFile.h"
#include "PresetFile.h"
#include "RowName.h"
#include "TempFolder.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

enum class Fault { FolderInPlace, FolderCannotHoldFiles, FileSizeLimit, DiskFull, SizeLimitInPlace };

struct FaultCase {
    const char* name;
    Fault fault;
};

const ExchangeValues kValues = { std::string(3000, 'v'), 4, "s", "d", "c" };

class WriteFaults : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        ClearPresets();
        OffsetCount = 1;
        OffsetList = { std::string(3000, 'p') };
        m_dir = m_folder.path();
        if (GetParam().fault == Fault::FolderCannotHoldFiles) {
            WriteBytes(m_folder.file("plain"), "");
            m_dir = m_folder.file("plain") + "/";
        }
        if (GetParam().fault == Fault::DiskFull) {
            m_dir = m_folder.file("disk") + "/";
            std::filesystem::create_directory(m_dir);
            if (::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=16k") != 0)
                GTEST_SKIP() << "no tmpfs can be mounted here";
            m_mounted = true;
        }
    }
    void TearDown() override
    {
        ClearPresets();
        if (m_mounted)
            ::umount(m_dir.c_str());
    }

    // Puts the previous file in place, then makes the next write fail.
    void prepare(const std::string& path, const std::string& previous)
    {
        switch (GetParam().fault) {
        case Fault::FolderInPlace:
            std::filesystem::create_directory(path);
            break;
        case Fault::FolderCannotHoldFiles:
            break;
        case Fault::FileSizeLimit:
            WriteBytes(path, previous);
            break;
        case Fault::DiskFull:
            WriteBytes(path, previous);
            WriteBytes(m_dir + "filler", std::string(3 * 4096, 'f'));
            break;
        case Fault::SizeLimitInPlace:
            WriteBytes(path, previous);
            std::filesystem::permissions(path, std::filesystem::perms(0666));
            std::filesystem::permissions(m_dir, std::filesystem::perms(0555));
            break;
        }
    }
    bool write(const std::function<bool()>& writer) const
    {
        switch (GetParam().fault) {
        case Fault::FileSizeLimit:
            return WithFileSizeLimit(1000, writer);
        case Fault::SizeLimitInPlace:
            return AsOtherUser([&] { return WithFileSizeLimit(1000, writer); });
        default:
            return writer();
        }
    }
    std::string listing() const { return std::filesystem::is_directory(m_dir) ? ListFolder(m_dir) : std::string(); }

    TempFolder m_folder;
    std::string m_dir;
    bool m_mounted = false;
};

TEST_P(WriteFaults, TheExchangeFileLeavesNoFileAndTheNextWriteSucceeds)
{
    const std::string path = m_dir + kExchangeFileName;
    prepare(path, "previous\r\n");
    EXPECT_FALSE(write([&] { return WriteExchangeValues(path, kValues); }));
    if (GetParam().fault == Fault::SizeLimitInPlace) {
        EXPECT_EQ(ReadBytes(path), "");
        EXPECT_EQ(listing(), "k731.dat ");
        ASSERT_TRUE(AsOtherUser([&] { return WriteExchangeValues(path, kValues); }));
        EXPECT_EQ(ReadExchangeValues(path), kValues);
        return;
    }
    EXPECT_FALSE(FileExists(path));
    const std::string expected = GetParam().fault == Fault::FolderInPlace ? "k731.dat "
        : GetParam().fault == Fault::DiskFull                             ? "filler "
                                                                          : "";
    EXPECT_EQ(listing(), expected);
    if (GetParam().fault == Fault::DiskFull) {
        std::filesystem::remove(m_dir + "filler");
        ASSERT_TRUE(WriteExchangeValues(path, kValues));
        EXPECT_EQ(ReadExchangeValues(path), kValues);
    }
}

TEST_P(WriteFaults, ThePresetFileKeepsThePreviousOne)
{
    const std::string path = m_dir + "k731z.dat";
    const std::string previous = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold\r\n0\r\n0\r\n0\r\n";
    prepare(path, previous);
    EXPECT_FALSE(write([&] { return SavePresets(path, { { 1, 2 }, { 3, 4 } }, Presets); }));
    switch (GetParam().fault) {
    case Fault::FolderInPlace:
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_EQ(listing(), "k731z.dat ");
        break;
    case Fault::FolderCannotHoldFiles:
        EXPECT_FALSE(FileExists(path));
        break;
    case Fault::FileSizeLimit:
    case Fault::DiskFull:
    case Fault::SizeLimitInPlace:
        EXPECT_EQ(ReadBytes(path), previous);
        EXPECT_EQ(listing(), GetParam().fault == Fault::DiskFull ? "filler k731z.dat " : "k731z.dat ");
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaults,
    testing::Values(FaultCase { "folder_in_place", Fault::FolderInPlace },
        FaultCase { "folder_cannot_hold_files", Fault::FolderCannotHoldFiles },
        FaultCase { "file_size_limit", Fault::FileSizeLimit }, FaultCase { "disk_full", Fault::DiskFull },
        FaultCase { "size_limit_in_place", Fault::SizeLimitInPlace }),
    RowName());

} // namespace
