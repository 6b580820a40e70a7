// The built program's two files under what a machine does to them, seen
// from outside: a folder that takes no new file and an unreadable preset
// file (as a user without root's rights), temporaries of an earlier run, a
// file-size limit, a FIFO swapped in while it starts, no /proc, a kill
// while it saves, and a power cut right after it ends.
//
// K731Z_UNDER_TEST runs another build of the program; K731_SOAK_ROUNDS sets
// the rounds of the statistical tests (scripts/soak-files.sh).

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "Require.h"
#include "TempFolder.h"
#include "TestTexts.h"

namespace {

namespace fs = std::filesystem;

const std::string kExchange = texts::kHeader + "\r\nA\r\n3\r\nB\r\nC\r\nD\r\n";
// In LF, so that a save, which writes CR LF, is told apart from no save.
const std::string kPresets = "300\n200\n310\n210\n0\n1\nP\n0\n0\n0\n";
const std::string kPresetsSaved = "300\r\n200\r\n310\r\n210\r\n0\r\n1\r\nP\r\n0\r\n0\r\n0\r\n";

std::string program()
{
    const char* other = std::getenv("K731Z_UNDER_TEST");
    return other ? other : K731Z_PATH;
}

int rounds(int inMakeTest)
{
    const char* soak = std::getenv("K731_SOAK_ROUNDS");
    return soak ? std::max(1, std::atoi(soak)) : inMakeTest;
}

std::string lineOf(const std::string& text, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = text.find("\r\n", start);
        if (start == std::string::npos)
            return {};
        start += 2;
    }
    return text.substr(start, text.find("\r\n", start) - start);
}

// The program's temporaries: ".k731-", 8 letters or digits, ".tmp".
bool isTemporary(const std::string& name)
{
    return name.size() == 18 && name.starts_with(".k731-") && name.ends_with(".tmp")
        && name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz", 6) == 14;
}

bool temporaryIn(const std::string& folder)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (isTemporary(entry.path().filename().string()))
            return true;
    }
    return false;
}

bool isRoot()
{
    return ::geteuid() == 0;
}

// Root passes every permission: as root, the program runs as a user without
// rights of its own; otherwise as this user, whom permissions bind already.
std::vector<std::string> withoutRootsRights()
{
    if (!isRoot())
        return {};
    return { "setpriv", "--reuid=" + std::to_string(kOtherUser), "--regid=" + std::to_string(kOtherUser),
        "--clear-groups" };
}

class ProgramFiles : public testing::Test {
protected:
    void SetUp() override
    {
        m_display = std::make_unique<XDisplay>(WindowManager::None);
        ASSERT_TRUE(m_display->ok()) << "no Xvfb display";
        // Reachable by the other user; only root writes it.
        fs::permissions(m_folder.path(), fs::perms(0755));
        install(m_folder.path());
    }

    void install(const std::string& folder)
    {
        m_dir = folder;
        m_exe = folder + "k731z";
        fs::copy_file(program(), m_exe, fs::copy_options::overwrite_existing);
    }

    std::string file(const std::string& name) const { return m_dir + name; }
    // Anything beside the program and its two files, of whatever name.
    bool leftOver() const
    {
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "k731z" && name != "k731z.dat" && name != "k731.dat")
                return true;
        }
        return false;
    }
    std::string exchangeValue() const { return lineOf(ReadBytes(file("k731.dat")), 1); }

    Process start(std::vector<std::string> command = {}) const
    {
        if (command.empty())
            command.push_back(m_exe);
        return Process(command, { "DISPLAY=" + m_display->name(), "HOME=/nonexistent" });
    }
    std::vector<std::string> withPrefix(std::vector<std::string> prefix) const
    {
        prefix.push_back(m_exe);
        return prefix;
    }
    std::string shownPalette(const Process& copy) const { return VisibleWindow(*m_display, copy.pid(), texts::kTitle); }
    // Starts a copy and waits for its palette. A copy started right after
    // another ended can still count the ended one's window and close at once,
    // as a second copy does (about one start in a thousand); that belongs to
    // the start-up's count, not to the files, so it is started once more.
    Process startShown(const std::vector<std::string>& command = {}) const
    {
        for (int attempt = 0;; ++attempt) {
            Process copy = start(command);
            if (!waitShown(copy).empty() || attempt == 1 || copy.running() || copy.wait() != 0)
                return copy;
            noPaletteShown();
        }
    }
    // Waits until the copy's palette is on the screen; its window id.
    std::string waitShown(const Process& copy, std::chrono::milliseconds limit = 10s) const
    {
        std::string window;
        WaitFor(
            [&] {
                window = shownPalette(copy);
                return !window.empty();
            },
            limit);
        return window;
    }
    // Types into the offset list, as the user does, and waits for the file to say so.
    bool typeOffset(const std::string& window, const std::string& text) const
    {
        m_display->shell("xdotool mousemove --window " + window + " 100 28 click 1");
        m_display->shell("xdotool windowfocus --sync " + window);
        m_display->shell("xdotool key --clearmodifiers ctrl+a");
        m_display->shell("xdotool type --delay 30 " + text);
        return WaitFor([&] { return exchangeValue() == text; });
    }
    // The window of a copy that has ended lingers until the X server has seen
    // it go, and would make the next copy close as a second one.
    bool noPaletteShown() const
    {
        return WaitFor([&] { return m_display->shell("xdotool search --onlyvisible --name Tovel").empty(); });
    }
    int stop(Process& copy) const
    {
        copy.signal(SIGTERM);
        const int status = copy.wait();
        EXPECT_TRUE(noPaletteShown());
        return status;
    }
    std::string diagnosis(Process& copy, int round) const
    {
        const std::string state = copy.running() ? "running" : "ended with " + std::to_string(copy.wait());
        return "round " + std::to_string(round) + ": " + state + ", " + ListFolder(m_dir);
    }

    std::unique_ptr<XDisplay> m_display;
    TempFolder m_folder;
    std::string m_dir;
    std::string m_exe;
};

TEST_F(ProgramFiles, AFolderThatTakesNoNewFileStillHasBothFilesRewritten)
{
    WriteBytes(file("k731.dat"), kExchange);
    WriteBytes(file("k731z.dat"), kPresets);
    for (const char* name : { "k731.dat", "k731z.dat" })
        fs::permissions(file(name), fs::perms(0666));
    fs::permissions(m_dir, fs::perms(0555));
    Process copy = startShown(withPrefix(withoutRootsRights()));
    const std::string window = Require(shownPalette(copy), "the palette");
    EXPECT_TRUE(typeOffset(window, "12")) << "the drawing command reads old values";
    EXPECT_EQ(stop(copy), 0);
    EXPECT_EQ(ReadBytes(file("k731z.dat")), kPresetsSaved);
    EXPECT_EQ(ListFolder(m_dir), "k731.dat k731z k731z.dat ");
}

TEST_F(ProgramFiles, APresetFileItCannotReadIsNeverReplaced)
{
    // A folder the program's user may write, so that the file could be replaced.
    fs::create_directory(file("own"));
    if (isRoot()) {
        ASSERT_EQ(::chown(file("own").c_str(), kOtherUser, kOtherUser), 0);
    }
    install(file("own/"));
    WriteBytes(file("k731z.dat"), kPresets);
    fs::permissions(file("k731z.dat"), fs::perms::none);
    Process copy = startShown(withPrefix(withoutRootsRights()));
    Require(shownPalette(copy), "the palette");
    EXPECT_EQ(stop(copy), 0);
    EXPECT_EQ(fs::status(file("k731z.dat")).permissions(), fs::perms::none);
    EXPECT_EQ(ListFolder(m_dir), "k731z k731z.dat ");
    fs::permissions(file("k731z.dat"), fs::perms::owner_read);
    EXPECT_EQ(ReadBytes(file("k731z.dat")), kPresets);
}

TEST_F(ProgramFiles, TemporariesOfAnEarlierRunGoOnlyWhenThisCopyRuns)
{
    for (const char* name : { ".k731-abcd1234.tmp", ".k731-0000zzzz.tmp", "notes.tmp" })
        WriteBytes(file(name), "part of a file");
    Process first = startShown();
    Require(shownPalette(first), "the first palette");
    EXPECT_TRUE(WaitFor([&] { return !temporaryIn(m_dir); })) << ListFolder(m_dir);
    EXPECT_TRUE(fs::exists(file("notes.tmp")));
    // A second copy closes at once, and must not take what the first may be writing.
    WriteBytes(file(".k731-second0.tmp"), "being written");
    Process second = start();
    EXPECT_EQ(second.wait(), 0);
    EXPECT_TRUE(fs::exists(file(".k731-second0.tmp")));
    EXPECT_EQ(stop(first), 0);
}

TEST_F(ProgramFiles, AWriteBeyondTheFileSizeLimitFailsAndTheProgramGoesOn)
{
    const std::string presets = "300\n200\n310\n210\n0\n1\n" + std::string(100000, 'P') + "\n0\n0\n0\n";
    WriteBytes(file("k731z.dat"), presets);
    Process copy = startShown(withPrefix({ "prlimit", "--fsize=65536" }));
    const std::string window = Require(shownPalette(copy), "the palette");
    EXPECT_TRUE(typeOffset(window, "5"));
    EXPECT_EQ(stop(copy), 0) << "not ended by SIGXFSZ";
    EXPECT_EQ(ReadBytes(file("k731z.dat")), presets);
    EXPECT_EQ(ListFolder(m_dir), "k731.dat k731z k731z.dat ");
}

// Another process keeps swapping each file for a FIFO and back, so that one
// may be found a file and opened a FIFO: opening it must not wait.
TEST_F(ProgramFiles, AFifoSwappedInNeverHoldsUpTheStart)
{
    std::atomic<bool> swapping = true;
    std::thread swapper([&] {
        const std::string fifo = file("swap-fifo");
        const std::string regular = file("swap-file");
        while (swapping) {
            for (const char* name : { "k731z.dat", "k731.dat" }) {
                ::mkfifo(fifo.c_str(), 0600);
                std::rename(fifo.c_str(), file(name).c_str());
                WriteBytes(regular, name == std::string("k731.dat") ? kExchange : kPresets);
                std::rename(regular.c_str(), file(name).c_str());
            }
        }
    });
    const int starts = rounds(4);
    int heldUp = 0;
    for (int round = 0; round < starts; ++round) {
        Process copy = startShown();
        const bool shown = !shownPalette(copy).empty();
        copy.signal(SIGTERM);
        if (!shown || copy.wait() != 0) {
            ++heldUp;
            copy.signal(SIGKILL);
            copy.wait();
        }
        EXPECT_TRUE(noPaletteShown());
    }
    swapping = false;
    swapper.join();
    EXPECT_EQ(heldUp, 0) << "of " << starts << " starts";
    RecordProperty("starts", starts);
    RecordProperty("held_up", heldUp);
}

struct NoProcStart {
    const char* name;
    const char* folder; // the current folder, under the executable's
    const char* command; // the executable, as the shell is given it there
};

TEST_F(ProgramFiles, WithoutProcTheFilesLieBesideTheExecutable)
{
    if (!isRoot() || Shell("unshare -m --propagation private sh -c 'mount -t tmpfs none /proc && echo ok'") != "ok\n")
        GTEST_SKIP() << "no mount namespace can be made here";
    for (const NoProcStart& how : { NoProcStart { "by_its_full_path", "elsewhere", nullptr },
             NoProcStart { "by_a_relative_path", "sub", "../k731z" } }) {
        SCOPED_TRACE(how.name);
        const std::string cwd = file(how.folder);
        fs::create_directory(cwd);
        const std::string executable = how.command ? how.command : m_exe;
        Process copy = startShown({ "unshare", "-m", "--propagation", "private", "sh", "-c",
            "mount -t tmpfs none /proc && cd '" + cwd + "' && exec " + executable });
        const std::string window = Require(shownPalette(copy), "the palette");
        EXPECT_TRUE(typeOffset(window, "3"));
        EXPECT_EQ(stop(copy), 0);
        EXPECT_EQ(ReadBytes(file("k731z.dat")), "196\r\n104\r\n193\r\n115\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        EXPECT_EQ(ListFolder(cwd), "");
        fs::remove(file("k731.dat"));
        fs::remove(file("k731z.dat"));
    }
}

// Killed at some moment of its save of long lists, then started again.
TEST_F(ProgramFiles, KilledWhileSavingItLeavesNoTemporaryOnceStartedAgain)
{
    std::string presets = "300\n200\n310\n210\n0\n";
    for (int list = 0; list < 4; ++list) {
        presets += "30000\n";
        for (int i = 0; i < 30000; ++i)
            presets += "preset," + std::to_string(i) + "\n";
    }
    WriteBytes(file("k731z.dat"), presets);
    std::mt19937 random(std::random_device {}());
    const int kills = rounds(2);
    int leftBehind = 0;
    int stillLeft = 0;
    for (int round = 0; round < kills; ++round) {
        Process copy = startShown();
        ASSERT_FALSE(shownPalette(copy).empty()) << diagnosis(copy, round);
        copy.signal(SIGTERM);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        copy.signal(SIGKILL);
        copy.wait();
        leftBehind += leftOver() ? 1 : 0;
        EXPECT_TRUE(noPaletteShown());
        Process again = startShown();
        ASSERT_FALSE(shownPalette(again).empty()) << "started again, " << diagnosis(again, round);
        EXPECT_TRUE(WaitFor([&] { return !leftOver(); })) << ListFolder(m_dir);
        stillLeft += leftOver() ? 1 : 0;
        EXPECT_EQ(stop(again), 0);
        EXPECT_NE(ReadBytes(file("k731z.dat")).find("\r\n30000\r\n"), std::string::npos) << "no preset lost";
    }
    RecordProperty("kills", kills);
    RecordProperty("left_by_the_kill", leftBehind);
    RecordProperty("left_after_the_next_start", stillLeft);
}

// A snapshot of the disk taken right after the program ended: what a power
// cut then leaves. ext4 with a long commit interval and without the
// heuristics that flush a file renamed over another, so that only what the
// program put on the disk itself is in the snapshot.
class Mounted {
public:
    Mounted(const std::string& image, const std::string& point, const std::string& options)
        : m_point(point)
    {
        fs::create_directories(point);
        const std::string said = Shell("mount -o " + options + " '" + image + "' '" + point + "' 2>&1 && echo ok");
        m_ok = said == "ok\n";
        m_error = m_ok ? std::string() : said.substr(0, said.find_last_not_of('\n') + 1);
    }
    ~Mounted()
    {
        if (m_ok)
            Shell("umount '" + m_point + "'");
    }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool ok() const { return m_ok; }
    // What mount said when it failed.
    const std::string& error() const { return m_error; }

private:
    std::string m_point;
    bool m_ok = false;
    std::string m_error;
};

TEST_F(ProgramFiles, APowerCutRightAfterTheEndLeavesTheLastValuesInBothFiles)
{
    const std::string image = m_folder.file("disk.img");
    const std::string snapshot = m_folder.file("snapshot.img");
    if (!isRoot())
        GTEST_SKIP() << "not root, so no loop device can be mounted";
    if (Shell("truncate -s 64M '" + image + "' && mkfs.ext4 -q -F '" + image + "' && echo ok") != "ok\n")
        GTEST_SKIP() << "no ext4 image can be made here (mkfs.ext4 from e2fsprogs)";
    const int cuts = rounds(1);
    int lost = 0;
    for (int round = 0; round < cuts; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string exchange;
        {
            Mounted disk(image, m_folder.file("disk/"), "loop,commit=60,noauto_da_alloc");
            if (!disk.ok())
                GTEST_SKIP() << "no loop device can be mounted here: " << disk.error();
            install(m_folder.file("disk/"));
            WriteBytes(file("k731.dat"), kExchange);
            WriteBytes(file("k731z.dat"), kPresets);
            Shell("sync");
            Process copy = startShown();
            const std::string window = Require(shownPalette(copy), "the palette");
            const std::string typed = std::to_string(10 + round);
            EXPECT_TRUE(typeOffset(window, typed));
            exchange = ReadBytes(file("k731.dat"));
            EXPECT_EQ(stop(copy), 0);
            EXPECT_EQ(Shell("cp --sparse=always '" + image + "' '" + snapshot + "' && echo ok"), "ok\n");
        }
        // Mounting replays the journal, as the start after a power cut does.
        Mounted after(snapshot, m_folder.file("after/"), "loop");
        ASSERT_TRUE(after.ok()) << after.error();
        m_dir = m_folder.file("after/");
        EXPECT_EQ(ReadBytes(file("k731.dat")), exchange);
        EXPECT_EQ(ReadBytes(file("k731z.dat")), kPresetsSaved);
        EXPECT_FALSE(temporaryIn(m_dir)) << ListFolder(m_dir);
        const bool whole = ReadBytes(file("k731.dat")) == exchange && ReadBytes(file("k731z.dat")) == kPresetsSaved
            && !temporaryIn(m_dir);
        lost += whole ? 0 : 1;
    }
    RecordProperty("cuts", cuts);
    RecordProperty("lost", lost);
}

} // namespace
