// Every call under the file operations made to fail in turn, allocations
// among them, each row once in a writable folder and once in one that takes
// no new file: no preset is lost, no partial exchange file is left, and no
// failure is reported as success. Then a FIFO swapped in after the check
// for a file, and the memory that loading holds.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ExchangeFile.h"
#include "FaultInjection.h"
#include "LineFile.h"
#include "PresetFile.h"
#include "RowName.h"
#include "StoreSnapshot.h"
#include "TempFolder.h"
#include "TestTexts.h"
#include "Unit2z.h"

namespace {

using rows::PrintTo;

const std::string kOldPresets = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold\r\n0\r\n0\r\n0\r\n";
const std::string kLongEntry(70000, 'L'); // longer than the reader's chunk
const std::string kStale = ".k731-0stale00.tmp";
const ExchangeValues kNewValues = { "10,20", 4, "30,40", "2", "5" };
const std::string kOldExchange = texts::kHeader + "\r\nA\r\n3\r\nB\r\nC\r\nD\r\n";

enum class Operation { SavePresets, WriteExchange, LoadPresets, ReadExchange, MakeDurable, RemoveTemporaries };

struct FaultRow {
    const char* name;
    Operation operation;
    bool folderTakesNoNewFile;
    std::string presetFile; // as it lies before the operation
    std::set<Call> mustMake; // calls the operation must make, so that each is failed once
};

void storeNewPresets()
{
    ClearPresets();
    ScreenType = 1;
    StorePresets(PresetLists[0], { "10,20", kLongEntry });
    StorePresets(PresetLists[2], { "3" });
}

class FileFaults : public testing::TestWithParam<FaultRow> {
protected:
    void SetUp() override { ClearPresets(); }
    void TearDown() override { ClearPresets(); }

    // Made before any run, so that the runs allocate only in the code under test.
    const std::string& presets() const { return m_presets; }
    const std::string& exchange() const { return m_exchange; }

    // The folder as it lies before each run, and the store the save writes.
    void prepare()
    {
        m_faults.refuseNewFiles(false);
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
            std::filesystem::remove(entry.path());
        WriteBytes(presets(), GetParam().presetFile);
        std::filesystem::permissions(presets(), std::filesystem::perms(0640));
        WriteBytes(exchange(), kOldExchange);
        if (GetParam().operation == Operation::RemoveTemporaries)
            WriteBytes(m_folder.file(kStale), "stale");
        if (GetParam().operation == Operation::SavePresets)
            storeNewPresets();
        else
            ClearPresets();
        m_storeBefore = Store::current();
        m_faults.refuseNewFiles(GetParam().folderTakesNoNewFile);
    }

    void run()
    {
        switch (GetParam().operation) {
        case Operation::SavePresets:
            m_saved = SavePresets(presets(), { { 5, 6 }, { 7, 8 } }, Presets);
            break;
        case Operation::WriteExchange:
            m_saved = WriteExchangeValues(exchange(), kNewValues);
            break;
        case Operation::LoadPresets:
            m_loaded = LoadPresets(presets());
            break;
        case Operation::ReadExchange:
            m_read = ReadExchangeValues(exchange());
            break;
        case Operation::MakeDurable:
            MakeDurable(exchange());
            break;
        case Operation::RemoveTemporaries:
            RemoveStaleTemporaries(m_folder.path());
            break;
        }
    }

    // What the operation leaves when nothing fails.
    void keepOutcome()
    {
        m_newPresets = ReadBytes(presets());
        m_newExchange = ReadBytes(exchange());
        m_fullStore = Store::current();
        m_fullPositions = m_loaded.positions;
        m_fullValues = m_read;
    }

    std::string option(const std::string& path) const { return FileExists(path) ? ReadBytes(path) : "<none>"; }
    bool temporaryLeft() const
    {
        const auto entries = std::filesystem::directory_iterator(m_folder.path());
        return std::any_of(begin(entries), end(entries),
            [](const auto& entry) { return IsTemporaryName(entry.path().filename().string()); });
    }

    void checkPresetsKept() const { EXPECT_EQ(ReadBytes(presets()), GetParam().presetFile); }
    void checkExchangeKept() const { EXPECT_EQ(option(exchange()), kOldExchange); }

    void checkAfterFailing(Call failed)
    {
        const bool unlinkFailed = failed == Call::Unlink || GetParam().folderTakesNoNewFile;
        switch (GetParam().operation) {
        case Operation::SavePresets: {
            const std::string now = ReadBytes(presets());
            EXPECT_TRUE(now == GetParam().presetFile || now == m_newPresets) << testing::PrintToString(now);
            EXPECT_EQ(m_saved, now == m_newPresets) << "the result says what the file holds";
            EXPECT_EQ(Store::current(), m_storeBefore);
            // Keeping the mode is the best that can be done, not a condition of the save.
            if (failed != Call::Chmod && failed != Call::Stat) {
                EXPECT_EQ(std::filesystem::status(presets()).permissions(), std::filesystem::perms(0640));
            }
            checkExchangeKept();
            break;
        }
        case Operation::WriteExchange: {
            const std::string now = option(exchange());
            const bool allowed
                = now == "<none>" || now == m_newExchange || (unlinkFailed && (now.empty() || now == kOldExchange));
            EXPECT_TRUE(allowed) << testing::PrintToString(now);
            EXPECT_EQ(m_saved, now == m_newExchange);
            checkPresetsKept();
            break;
        }
        case Operation::LoadPresets:
            checkPresetsKept();
            checkPartOfTheFullLoad();
            break;
        case Operation::ReadExchange:
            EXPECT_TRUE(m_read == m_fullValues || m_read == ExchangeValues());
            if (m_read == ExchangeValues() && !unlinkFailed && failed != Call::Stat) {
                EXPECT_FALSE(FileExists(exchange())) << "a file that could not be read is deleted";
            } else {
                checkExchangeKept();
            }
            checkPresetsKept();
            break;
        case Operation::MakeDurable:
            checkExchangeKept();
            checkPresetsKept();
            break;
        case Operation::RemoveTemporaries:
            checkExchangeKept();
            checkPresetsKept();
            break;
        }
        const bool cleanupFailed = GetParam().operation == Operation::RemoveTemporaries
            && (failed == Call::List || failed == Call::Allocation || failed == Call::Open || failed == Call::Lock);
        const bool temporaryMayStay = unlinkFailed || cleanupFailed;
        if (!temporaryMayStay) {
            EXPECT_FALSE(temporaryLeft()) << ListFolder(m_folder.path());
        }
    }

    // Loading that ends early keeps only what it read: nothing invented,
    // and a file read in part says so, so that it is not replaced.
    void checkPartOfTheFullLoad() const
    {
        const Store now = Store::current();
        if (m_loaded.complete) {
            EXPECT_EQ(now, m_fullStore);
            return;
        }
        EXPECT_TRUE(now.screenType == 0 || now.screenType == m_fullStore.screenType);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_LE(now.counts[i], m_fullStore.counts[i]);
            EXPECT_EQ(now.lists[i].size(), static_cast<std::size_t>(std::max(now.counts[i], 0)));
            for (std::size_t j = 0; j < now.lists[i].size(); ++j)
                EXPECT_TRUE(now.lists[i][j].empty() || now.lists[i][j] == m_fullStore.lists[i][j]) << i << "," << j;
        }
        EXPECT_TRUE(!m_loaded.positions.paletteLeft || m_loaded.positions.paletteLeft == m_fullPositions.paletteLeft);
    }

    TempFolder m_folder;
    const std::string m_presets = m_folder.file("k731z.dat");
    const std::string m_exchange = m_folder.file(kExchangeFileName);
    FaultInjection m_faults;
    bool m_saved = false;
    PresetLoad m_loaded;
    ExchangeValues m_read;
    std::string m_newPresets;
    std::string m_newExchange;
    Store m_storeBefore {};
    Store m_fullStore {};
    WindowPositions m_fullPositions;
    ExchangeValues m_fullValues;
};

TEST_P(FileFaults, EveryFailingCallKeepsTheFilesWhole)
{
    prepare();
    const std::vector<Call> calls = m_faults.record([&] { run(); });
    keepOutcome();
    for (Call call : GetParam().mustMake)
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << "never makes " << Name(call);
    for (std::size_t index = 0; index < calls.size(); ++index) {
        SCOPED_TRACE(
            Name(calls[index]) + " failing, call " + std::to_string(index + 1) + " of " + std::to_string(calls.size()));
        prepare();
        ASSERT_TRUE(m_faults.runFailing(index, [&] { run(); }));
        m_faults.refuseNewFiles(false);
        checkAfterFailing(calls[index]);
    }
}

// What reaches the disk, and in which order: the preset file's bytes before
// its rename and the folder after it, or a power cut can leave the new name
// on an empty file, or the old file back; the exchange file on a change only
// in the cache, and both of it when it is made durable.
struct OrderRow {
    const char* name;
    std::function<void(const std::string& folder)> action;
    std::vector<Call> order; // of writes, fsyncs and renames, each run of writes as one
};

class DiskOrder : public testing::TestWithParam<OrderRow> { };

TEST_P(DiskOrder, WritesFlushesAndTheRenameComeInTheirOrder)
{
    TempFolder folder;
    WriteBytes(folder.file("k731z.dat"), kOldPresets);
    WriteBytes(folder.file("k731.dat"), kOldExchange);
    std::vector<Call> made;
    {
        FaultInjection faults;
        made = faults.record([&] { GetParam().action(folder.path()); });
    }
    std::vector<Call> order;
    for (Call call : made) {
        const bool counted
            = call == Call::Write || call == Call::Fsync || call == Call::FolderFsync || call == Call::Rename;
        if (counted && (order.empty() || call != Call::Write || order.back() != Call::Write))
            order.push_back(call);
    }
    const auto names = [](const std::vector<Call>& calls) {
        std::string text;
        for (Call call : calls)
            text += Name(call) + "; ";
        return text;
    };
    EXPECT_EQ(names(order), names(GetParam().order));
}

INSTANTIATE_TEST_SUITE_P(Writers, DiskOrder,
    testing::Values(OrderRow { "save_presets",
                        [](const std::string& folder) {
                            storeNewPresets();
                            SavePresets(folder + "k731z.dat", { { 5, 6 }, { 7, 8 } }, Presets);
                            ClearPresets();
                        },
                        { Call::Write, Call::Fsync, Call::Rename, Call::FolderFsync } },
        OrderRow { "exchange_on_a_change",
            [](const std::string& folder) { WriteExchangeValues(folder + "k731.dat", kNewValues); },
            { Call::Write, Call::Rename } },
        OrderRow { "exchange_made_durable",
            [](const std::string& folder) {
                WriteExchangeValues(folder + "k731.dat", kNewValues);
                MakeDurable(folder + "k731.dat");
            },
            { Call::Write, Call::Rename, Call::Fsync, Call::FolderFsync } }),
    RowName());

const std::string kPresetsWithLists
    = "10\r\n20\r\n30\r\n40\r\n1\r\n2\r\na\r\nb\r\n1\r\nc\r\n0\r\n1\r\n" + kLongEntry + "\r\n";

INSTANTIATE_TEST_SUITE_P(Operations, FileFaults,
    testing::Values(FaultRow { "save_presets", Operation::SavePresets, false, kOldPresets,
                        { Call::Open, Call::Lock, Call::Chmod, Call::Write, Call::Fsync, Call::Close, Call::Rename,
                            Call::FolderFsync, Call::Allocation } },
        FaultRow { "save_presets_in_place", Operation::SavePresets, true, kOldPresets,
            { Call::Open, Call::Read, Call::Seek, Call::Write, Call::Truncate, Call::Fsync, Call::Close,
                Call::Allocation } },
        FaultRow { "write_exchange", Operation::WriteExchange, false, kOldPresets,
            { Call::Open, Call::Lock, Call::Write, Call::Close, Call::Rename, Call::Allocation } },
        FaultRow { "write_exchange_in_place", Operation::WriteExchange, true, kOldPresets,
            { Call::Open, Call::Write, Call::Truncate, Call::Close, Call::Allocation } },
        FaultRow { "load_presets", Operation::LoadPresets, false, kPresetsWithLists,
            { Call::Stat, Call::Open, Call::Fstat, Call::Read, Call::Seek, Call::Close, Call::Allocation } },
        FaultRow { "read_exchange", Operation::ReadExchange, false, kOldPresets,
            { Call::Stat, Call::Open, Call::Read, Call::Close, Call::Allocation } },
        FaultRow { "make_durable", Operation::MakeDurable, false, kOldPresets,
            { Call::Open, Call::Fsync, Call::Close, Call::FolderFsync } },
        FaultRow { "remove_stale_temporaries", Operation::RemoveTemporaries, false, kOldPresets,
            { Call::List, Call::Open, Call::Lock, Call::Unlink, Call::Allocation } }),
    RowName());

// Another process puts a FIFO in the file's place between the check that it
// is a file and the open. Each loader fails at once, leaving the FIFO be.
struct SwapCase {
    const char* name;
    const char* file;
    std::function<bool(const std::string& path)> loadFails;
};

class SwappedForAFifo : public testing::TestWithParam<SwapCase> { };

TEST_P(SwappedForAFifo, TheLoaderNeitherWaitsNorTakesIt)
{
    TempFolder folder;
    const std::string path = folder.file(GetParam().file);
    WriteBytes(path, kOldPresets);
    FaultInjection faults;
    faults.afterStat([&path](const char* checked) {
        if (checked == path && !std::filesystem::is_fifo(path)) {
            std::filesystem::remove(path);
            ::mkfifo(path.c_str(), 0600);
        }
    });
    EXPECT_TRUE(FinishesWithin(std::chrono::seconds(10), [&] { return GetParam().loadFails(path); }));
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

INSTANTIATE_TEST_SUITE_P(Loaders, SwappedForAFifo,
    testing::Values(SwapCase { "preset_file", "k731z.dat",
                        [](const std::string& path) {
                            const PresetLoad loaded = LoadPresets(path);
                            return !loaded.complete && Store::current() == Store { 0, { 0, 0, 0, 0 }, {} };
                        } },
        SwapCase { "exchange_file", "k731.dat",
            [](const std::string& path) { return ReadExchangeValues(path) == ExchangeValues(); } }),
    RowName());

// Loading a large preset file holds its entries once, and little besides:
// a line read as it grows would be held up to three times over.
struct MemoryCase {
    const char* name;
    std::size_t entryLength;
    int entriesPerList;
    int lists;
};

class LoadingMemory : public testing::TestWithParam<MemoryCase> { };

TEST_P(LoadingMemory, HoldsAtMostTwiceTheFileSize)
{
    TempFolder folder;
    const std::string path = folder.file("k731z.dat");
    std::string file = "0\r\n0\r\n0\r\n0\r\n0\r\n";
    for (int list = 0; list < 4; ++list) {
        const int entries = list < GetParam().lists ? GetParam().entriesPerList : 0;
        file += std::to_string(entries) + "\r\n";
        for (int i = 0; i < entries; ++i)
            file += std::string(GetParam().entryLength, static_cast<char>('a' + i % 26)) + "\r\n";
    }
    WriteBytes(path, file);
    const std::size_t fileSize = file.size();
    std::string().swap(file);
    ClearPresets();
    const std::size_t before = HeldBytes();
    ResetPeakHeldBytes();
    EXPECT_TRUE(LoadPresets(path).complete);
    EXPECT_EQ(OffsetCount, GetParam().entriesPerList);
    EXPECT_LE(PeakHeldBytes() - before, 2 * fileSize) << "for a file of " << fileSize << " bytes";
    ClearPresets();
}

// A file whose entries pass the store's bound is out of bounds: loading keeps
// the entries before the one that would pass it, and never reads that one.
struct BoundCase {
    const char* name;
    std::size_t entryLength;
    int entries;
    int kept;
};

class LoadingBound : public testing::TestWithParam<BoundCase> { };

TEST_P(LoadingBound, EntriesPastTheBoundAreNotRead)
{
    TempFolder folder;
    const std::string path = folder.file("k731z.dat");
    const std::string head = "0\n0\n0\n0\n0\n" + std::to_string(GetParam().entries) + "\n";
    {
        // Entries of NUL bytes in a sparse file, each ended by its LF.
        std::ofstream file(path, std::ios::binary);
        file << head;
        for (int i = 1; i <= GetParam().entries; ++i) {
            file.seekp(static_cast<std::streamoff>(
                head.size() + static_cast<std::size_t>(i) * (GetParam().entryLength + 1) - 1));
            file << '\n';
        }
        file << "0\n0\n0\n";
    }
    ClearPresets();
    const std::size_t before = HeldBytes();
    ResetPeakHeldBytes();
    const PresetLoad loaded = LoadPresets(path);
    EXPECT_FALSE(loaded.complete);
    EXPECT_TRUE(loaded.outOfBounds);
    EXPECT_EQ(OffsetCount, GetParam().entries);
    const auto full = std::count_if(OffsetList.begin(), OffsetList.end(),
        [](const std::string& entry) { return entry.size() == GetParam().entryLength; });
    EXPECT_EQ(full, GetParam().kept);
    EXPECT_LE(PeakHeldBytes() - before, kMaxPresetBytes + (std::size_t { 4 } << 20));
    ClearPresets();
}

INSTANTIATE_TEST_SUITE_P(Files, LoadingBound,
    testing::Values(BoundCase { "one_entry_past_the_bound", kMaxPresetBytes + 1, 1, 0 },
        BoundCase { "entries_of_a_mib", std::size_t { 1 } << 20, 70, 64 }),
    RowName());

// Lengths just past a power of two, where growing costs the most.
INSTANTIATE_TEST_SUITE_P(Files, LoadingMemory,
    testing::Values(MemoryCase { "one_entry_of_4_mib", (std::size_t { 4 } << 20) + 4096, 1, 1 },
        MemoryCase { "entries_of_a_quarter_mib", (std::size_t { 256 } << 10) + 64, 6, 4 },
        MemoryCase { "entries_of_a_kib", 1024, 1500, 4 }),
    RowName());

} // namespace
