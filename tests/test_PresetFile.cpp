// The preset file: positions, orientation and the four lists, read in file
// order so that a failure keeps what was read, and saved without ever
// leaving a half-written file.

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "LineFile.h"
#include "PresetFile.h"
#include "RowName.h"
#include "StoreSnapshot.h"
#include "TempFolder.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

// Checks loading and saving by comparing the bytes of a preset file in a temporary folder with the
// global store, which Store::current() captures as one value. The lines run in a fixed order:
// palette left and top, dialog left and top, the screen type, then for each of the four lists a
// count and that many entries. One test replaces the file by a function that hands out lines, so
// that a read can fail at any of them. The store is shared, so the fixture clears it around each
// test.
class PresetFileTest : public testing::Test {
protected:
    void SetUp() override { ClearPresets(); }
    void TearDown() override { ClearPresets(); }

    std::string path() const { return m_folder.file("k731z.dat"); }
    TempFolder m_folder;
};

struct LoadCase {
    const char* name;
    std::string bytes;
    std::int32_t paletteLeft;
    Store expected;
};

class PresetLoading : public PresetFileTest, public testing::WithParamInterface<LoadCase> { };

TEST_P(PresetLoading, FillsTheStoreInFileOrder)
{
    WriteBytes(path(), GetParam().bytes);
    OffsetCount = 99; // loading always starts from a cleared store
    const WindowPositions positions = LoadPresets(path()).positions;
    // An unset position becomes -12345, which no row expects, so it cannot pass for a 0 that was
    // read.
    EXPECT_EQ(positions.paletteLeft.value_or(-12345), GetParam().paletteLeft);
    EXPECT_EQ(Store::current(), GetParam().expected);
    // Loading must leave the file as it is, damaged or not.
    EXPECT_EQ(ReadBytes(path()), GetParam().bytes);
}

const std::string kPositions = "10\r\n20\r\n30\r\n40\r\n";
const WindowPlaces kSomePlaces { { 1, 2 }, { 3, 4 } };

INSTANTIATE_TEST_SUITE_P(Files, PresetLoading,
    testing::Values(LoadCase { "empty_file", "", 0, { 0, { 0, 0, 0, 0 }, {} } },
        LoadCase { "full", kPositions + "1\r\n2\r\na\r\nb\r\n1\r\nc\r\n1\r\n5\r\n0\r\n", 10,
            { 1, { 2, 1, 1, 0 }, { { "a", "b" }, { "c" }, { "5" }, {} } } },
        LoadCase { "count_not_integer", kPositions + "0\r\nx\r\n1\r\na\r\n", 10,
            { 0, { 0, 1, 0, 0 }, { {}, { "a" }, {}, {} } } },
        LoadCase { "count_beyond_lines", kPositions + "0\r\n3\r\na\r\n", 10,
            { 0, { 3, 0, 0, 0 }, { { "a", "", "" }, {}, {}, {} } } },
        LoadCase { "empty_entry", kPositions + "0\r\n2\r\n\r\nb\r\n0\r\n0\r\n0\r\n", 10,
            { 0, { 2, 0, 0, 0 }, { { "", "b" }, {}, {}, {} } } },
        LoadCase { "blanks_kept", kPositions + "0\r\n1\r\n  a b \t\r\n", 10,
            { 0, { 1, 0, 0, 0 }, { { "  a b \t" }, {}, {}, {} } } },
        LoadCase { "long_entry", kPositions + "0\r\n1\r\n" + std::string(300, 'z') + "\r\n", 10,
            { 0, { 1, 0, 0, 0 }, { { std::string(300, 'z') }, {}, {}, {} } } },
        LoadCase { "lf_file", "10\n20\n30\n40\n1\n1\na\n1\nb\n0\n0\n", 10,
            { 1, { 1, 1, 0, 0 }, { { "a" }, { "b" }, {}, {} } } },
        LoadCase { "negative_division_count", kPositions + "0\r\n1\r\na\r\n1\r\nb\r\n-2\r\n1\r\nc\r\n", 10,
            { 0, { 1, 1, -2, 0 }, { { "a" }, { "b" }, {}, {} } } },
        LoadCase { "count_too_large", kPositions + "0\r\n1\r\na\r\n2147483647\r\n1\r\nb\r\n", 10,
            { 0, { 1, 0, 0, 0 }, { { "a" }, {}, {}, {} } } },
        LoadCase { "count_at_limit_plus_one", kPositions + "0\r\n65537\r\n", 10, { 0, { 0, 0, 0, 0 }, {} } },
        LoadCase { "negative_position", "-5\r\n-6\r\n-7\r\n-8\r\n3\r\n", -5, { 3, { 0, 0, 0, 0 }, {} } },
        LoadCase {
            "lines_after_lists", kPositions + "0\r\n0\r\n0\r\n0\r\n0\r\nextra\r\n", 10, { 0, { 0, 0, 0, 0 }, {} } }),
    RowName());

TEST_F(PresetFileTest, NoFileLeavesTheStoreClearedAndPositionsUnset)
{
    OffsetCount = 3;
    OffsetList = { "a", "b", "c" };
    const WindowPositions positions = LoadPresets(path()).positions;
    // The or is false only if all four are unset, which tells a missing file from one that stores
    // 0.
    EXPECT_FALSE(positions.paletteLeft || positions.paletteTop || positions.dialogLeft || positions.dialogTop);
    EXPECT_EQ(Store::current(), (Store { 0, { 0, 0, 0, 0 }, {} }));
}

// Lines past the end read as empty and an empty position reads as 0, so here the positions are
// set, unlike with no file.
TEST_F(PresetFileTest, AnEmptyFileMovesBothWindowsToZero)
{
    WriteBytes(path(), "");
    const WindowPositions positions = LoadPresets(path()).positions;
    EXPECT_EQ(positions.paletteLeft, 0);
    EXPECT_EQ(positions.paletteTop, 0);
    EXPECT_EQ(positions.dialogLeft, 0);
    EXPECT_EQ(positions.dialogTop, 0);
}

TEST_F(PresetFileTest, AFailurePartWayKeepsWhatWasRead)
{
    // The last two count lines lie past the end; a read that never fails reads it all.
    const Lines lines = { "1", "2", "3", "4", "1", "2", "a", "b", "3", "c", "d" };
    // The size list asks for three entries and only c and d are there. The missing entry and the
    // two counts make 3 reads past the 11 lines, 14 in all, so failing at index 14 never happens.
    const std::size_t neverFails = lines.size() + 3;
    for (std::size_t failAt = 0; failAt <= neverFails; ++failAt) {
        std::size_t next = 0;
        const PresetLoad loaded = ReadPresets([&](std::string& line, std::size_t) {
            // A failure does not advance next, so any further read would fail as well.
            if (next == failAt)
                return LineRead::Failed;
            line = next < lines.size() ? lines[next] : std::string();
            ++next;
            return LineRead::Read;
        });
        const WindowPositions& positions = loaded.positions;
        SCOPED_TRACE("failing at line " + std::to_string(failAt + 1));
        EXPECT_EQ(loaded.complete, failAt == neverFails);
        EXPECT_EQ(positions.paletteLeft.has_value(), failAt > 0);
        // The dialog's top is the fourth line, index 3: a failure there leaves it unset, one at
        // index 4 comes after it.
        EXPECT_EQ(positions.dialogTop.has_value(), failAt > 3);
        EXPECT_EQ(ScreenType, failAt > 4 ? 1 : 0);
        EXPECT_EQ(OffsetCount, failAt > 5 ? 2 : 0);
        if (failAt == 7) {
            // Index 5 gave the count 2 and index 6 the a. The list has its full size before its
            // entries are read, so the b that failed stays as an empty string.
            EXPECT_EQ(OffsetList, (Lines { "a", "" }));
        }
        EXPECT_EQ(SizeCount, failAt > 8 ? 3 : 0);
        if (failAt == 10) {
            EXPECT_EQ(SizeList, (Lines { "c", "", "" }));
        }
    }
}

#ifndef _WIN32 // /proc/self/mem
TEST_F(PresetFileTest, AFileThatCannotBeReadIsKept)
{
    // The link can be opened, but reading from the start of the process's memory fails, as nothing
    // is mapped at address 0. That gives a file that exists and yields no line.
    std::filesystem::create_symlink("/proc/self/mem", path());
    LoadPresets(path());
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
    EXPECT_EQ(Store::current(), (Store { 0, { 0, 0, 0, 0 }, {} }));
}
#endif

TEST_F(PresetFileTest, SavingThenLoadingGivesTheSameStore)
{
    ScreenType = 1;
    OffsetCount = 3;
    // Blanks, a comma, an empty entry and a long one must all survive, since an entry is a whole
    // line.
    OffsetList = { " 10 ,20", "", std::string(1000, 'q') };
    SizeCount = 1;
    SizeList = { "\x90\x7D\x90\xA1mm" };
    DivisionCount = 2;
    DivisionList = { "2", "10000" };
    ChamferCount = 0;
    // Taken before the loading below, which overwrites the same globals.
    const Store saved = Store::current();
    ASSERT_TRUE(SavePresets(path(), { { -3, 5 }, { 1900, -40 } }, Presets));
    // The first 16 bytes are the four places without the last line end: 4 + 3 + 6 + 3. Checked on
    // the bytes, since an order swapped in both saving and loading would cancel out.
    EXPECT_EQ(ReadBytes(path()).substr(0, 16), "-3\r\n5\r\n1900\r\n-40");
    const WindowPositions positions = LoadPresets(path()).positions;
    EXPECT_EQ(Store::current(), saved);
    EXPECT_EQ(positions.paletteLeft, -3);
    EXPECT_EQ(positions.paletteTop, 5);
    EXPECT_EQ(positions.dialogLeft, 1900);
    EXPECT_EQ(positions.dialogTop, -40);
}

TEST_F(PresetFileTest, ANegativeCountIsSavedAsItIsWithNoEntries)
{
    WriteBytes(path(), kPositions + "0\r\n1\r\na\r\n1\r\nb\r\n-2\r\n1\r\nc\r\n");
    LoadPresets(path());
    ASSERT_TRUE(SavePresets(path(), { { 10, 20 }, { 30, 40 } }, Presets));
    // The -2 goes back as it was, with no entries after it. The fourth list was not read behind
    // it, so its count is saved as 0 and its c is gone.
    EXPECT_EQ(ReadBytes(path()), kPositions + "0\r\n1\r\na\r\n1\r\nb\r\n-2\r\n0\r\n");
}

#ifndef _WIN32 // a file size limit
TEST_F(PresetFileTest, AFailedSaveLeavesThePreviousFileByteForByte)
{
    const std::string previous = kPositions + "0\r\n1\r\nkeep me\r\n0\r\n0\r\n0\r\n";
    WriteBytes(path(), previous);
    OffsetCount = 1;
    // One entry of 5000 bytes is well over the limit of 1000 below, so the save cannot be written
    // out in full.
    OffsetList = { std::string(5000, 'n') };
    EXPECT_FALSE(WithFileSizeLimit(1000, [&] { return SavePresets(path(), kSomePlaces, Presets); }));
    EXPECT_EQ(ReadBytes(path()), previous);
    // The preset file is alone in the folder: a failed save leaves no other file behind.
    EXPECT_EQ(ListFolder(m_folder.path()), "k731z.dat ");
}
#endif

TEST_F(PresetFileTest, AFolderInPlaceOfTheFileIsNeitherLoadedNorReplaced)
{
    std::filesystem::create_directory(path());
    LoadPresets(path());
    // The folder must still be there afterwards, with nothing left beside it.
    EXPECT_FALSE(SavePresets(path(), kSomePlaces, Presets));
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    EXPECT_EQ(ListFolder(m_folder.path()), "k731z.dat ");
}

TEST(PresetStore, ClearPresetsKeepsExeDir)
{
    ExeDir = "/opt/k731/";
    ScreenType = 5;
    ChamferCount = -1;
    ClearPresets();
    EXPECT_EQ(ExeDir, "/opt/k731/");
    EXPECT_EQ(Store::current(), (Store { 0, { 0, 0, 0, 0 }, {} }));
    // ClearPresets does not reset this one, so the test does, for those that run after it.
    ExeDir.clear();
}

TEST(PresetStore, ReadersTakeCountEntriesAndNoneBelowOne)
{
    // Refers to the same list and count as OffsetList and OffsetCount, which is why setting those
    // below changes what it gives.
    const PresetList& offsets = PresetLists[0];
    OffsetList = { "a", "b", "c" };
    // The list keeps its three strings throughout and the count alone decides: 2 gives two
    // entries, 0 and -4 give none.
    for (const auto& [count, taken] : { std::pair { 2, 2u }, { 0, 0u }, { -4, 0u } }) {
        OffsetCount = count;
        EXPECT_EQ(PresetEntries(offsets).size(), taken) << count;
    }
    // These tests have no fixture to clear the store for them.
    ClearPresets();
}

} // namespace
