// The built program's two files under what a machine does to them, seen
// from outside: a folder that takes no new file and an unreadable preset
// file (as a user without root's rights), temporaries of an earlier run, a
// file-size limit, a FIFO swapped in while it starts, no /proc, a kill
// while it saves, a power cut right after it ends and one while it runs, a
// copy on another desktop that shares the folder, presets beyond what it
// may load, a short address space, the display going away, and a restart
// while it ends.
//
// K731Z_UNDER_TEST runs another build of the program; K731_SOAK_ROUNDS sets
// the rounds of the statistical tests (scripts/soak-files.sh).

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FormLayout.h"
#include "ProgramRun.h"
#include "Require.h"
#include "RowName.h"
#include "TempFolder.h"
#include "TestTexts.h"

namespace {

namespace fs = std::filesystem;
using namespace layout;
using rows::PrintTo;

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

// Sees the program's temporaries made in a folder, as they are made.
class TemporaryWatch {
public:
    explicit TemporaryWatch(const std::string& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE);
    }
    ~TemporaryWatch() { ::close(m_fd); }
    TemporaryWatch(const TemporaryWatch&) = delete;
    TemporaryWatch& operator=(const TemporaryWatch&) = delete;

    // Waits until one is made; false after the limit.
    bool waitForOne(std::chrono::milliseconds limit) const
    {
        alignas(inotify_event) char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd descriptor { m_fd, POLLIN, 0 };
            if (::poll(&descriptor, 1, 20) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && isTemporary(event->name))
                    return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

private:
    int m_fd;
};

// Lists of 30000 entries each, whose save takes some milliseconds.
std::string longLists()
{
    std::string presets = "300\n200\n310\n210\n0\n";
    for (int list = 0; list < 4; ++list) {
        presets += "30000\n";
        for (int i = 0; i < 30000; ++i)
            presets += "preset," + std::to_string(i) + "\n";
    }
    return presets;
}

// A file of entries of NUL bytes, each ended by its LF, holding its size
// on the disk in holes.
void writeSparsePresets(const std::string& path, int entries, std::size_t entryLength)
{
    std::ofstream file(path, std::ios::binary);
    const std::string head = "0\n0\n0\n0\n0\n" + std::to_string(entries) + "\n";
    file << head;
    for (int i = 1; i <= entries; ++i) {
        file.seekp(static_cast<std::streamoff>(head.size() + static_cast<std::size_t>(i) * (entryLength + 1) - 1));
        file << '\n';
    }
    file << "0\n0\n0\n";
}

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The program's own lines, without the toolkit's.
std::string ownLines(const std::string& text)
{
    std::string own;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        if (text.compare(start, 7, "k731z: ") == 0)
            own += text.substr(start, end - start);
        start = end;
    }
    return own;
}

long peakMemoryKiB(pid_t pid)
{
    const std::string status = ReadBytes("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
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

    Process start(std::vector<std::string> command = {}, const std::string& errors = "/dev/null") const
    {
        if (command.empty())
            command.push_back(m_exe);
        return Process(command, { "DISPLAY=" + m_display->name(), "HOME=/nonexistent" }, "/dev/null", errors);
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
        typeInto(window, kComboBox1, text);
        return WaitFor([&] { return exchangeValue() == text; });
    }
    // Types into a field of the palette (horizontal layout), as the user does.
    void typeInto(const std::string& window, Rect field, const std::string& text) const
    {
        m_display->shell("xdotool mousemove --window " + window + " " + std::to_string(field.x + 60) + " "
            + std::to_string(field.y + 12) + " click 1");
        m_display->shell("xdotool windowfocus --sync " + window);
        m_display->shell("xdotool key --clearmodifiers ctrl+a");
        m_display->shell("xdotool type --delay 30 " + text);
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

// A copy on another desktop of the same user, in the same folder, runs too,
// and its start-up clean-up must leave alone what the running copy is
// writing: the running copy is stopped in the middle of a write, the other
// copy started, and the write let go on.
class AnotherDesktop : public ProgramFiles {
protected:
    // Stops the copy as soon as the write that the action sets off has made
    // its temporary, and starts a copy on another display meanwhile. A busy
    // machine may let the write end before the stop: the action, given its
    // round, is then tried again, as often as `rounds` allows.
    void startElsewhereDuringAWrite(Process& copy, int rounds, const std::function<void(int)>& action)
    {
        XDisplay other(WindowManager::None);
        ASSERT_TRUE(other.ok()) << "no second Xvfb display";
        bool caught = false;
        for (int round = 0; round < rounds && !caught; ++round) {
            const TemporaryWatch watch(m_dir);
            action(round);
            ASSERT_TRUE(watch.waitForOne(10s)) << "the write made no temporary";
            copy.signal(SIGSTOP);
            caught = temporaryIn(m_dir);
            if (!caught)
                copy.signal(SIGCONT);
        }
        ASSERT_TRUE(caught) << "stopped too late, " << ListFolder(m_dir);
        Process elsewhere({ m_exe }, { "DISPLAY=" + other.name(), "HOME=/nonexistent" });
        EXPECT_FALSE(waitShownOn(other, elsewhere).empty()) << "the copy on the other desktop runs";
        copy.signal(SIGCONT);
        // Killed, so that its own save at the end does not hide the first one's.
        elsewhere.signal(SIGKILL);
        elsewhere.wait();
    }
    std::string waitShownOn(const XDisplay& display, const Process& copy) const
    {
        std::string window;
        WaitFor([&] { return !(window = VisibleWindow(display, copy.pid(), texts::kTitle)).empty(); });
        return window;
    }
};

TEST_F(AnotherDesktop, TheSaveAtTheCloseIsNotLost)
{
    WriteBytes(file("k731z.dat"), longLists());
    Process copy = startShown();
    Require(shownPalette(copy), "the palette");
    startElsewhereDuringAWrite(copy, 1, [&](int) { copy.signal(SIGTERM); });
    EXPECT_EQ(copy.wait(), 0);
    const std::string saved = ReadBytes(file("k731z.dat"));
    EXPECT_EQ(saved.substr(0, 10), "300\r\n200\r\n") << "the save was lost";
    EXPECT_NE(saved.find("\r\n30000\r\n"), std::string::npos);
    EXPECT_FALSE(temporaryIn(m_dir)) << ListFolder(m_dir);
}

// The exchange file's write is slow to catch only with a long value in it.
TEST_F(AnotherDesktop, AValueChangeStillReachesTheExchangeFile)
{
    const std::string longValue(std::size_t { 16 } << 20, '1');
    WriteBytes(file("k731.dat"), texts::kHeader + "\r\n" + longValue + "\r\n3\r\nB\r\nC\r\nD\r\n");
    // At the lowest priority, so that the test's stop comes before the write's end on a busy machine.
    Process copy = startShown(withPrefix({ "nice", "-n", "19" }));
    const std::string window = Require(shownPalette(copy), "the palette");
    std::string typed;
    startElsewhereDuringAWrite(copy, 5, [&](int round) {
        typed = std::to_string(5 + round);
        typeInto(window, kComboBox3, typed);
    });
    EXPECT_TRUE(WaitFor([&] { return lineOf(ReadBytes(file("k731.dat")), 3) == typed; }))
        << "the exchange file " << (fs::exists(file("k731.dat")) ? "holds old values" : "is gone");
    EXPECT_EQ(lineOf(ReadBytes(file("k731.dat")), 1).size(), longValue.size());
    EXPECT_EQ(stop(copy), 0);
}

// More presets than the palette may hold, under an address space of 1 GiB:
// loading stops at its bound, the window keeps its memory and takes keys,
// and the file, out of bounds, is set aside whole for the presets to be
// saved again.
TEST_F(ProgramFiles, PresetsPastTheBoundLeaveTheWindowItsMemory)
{
    writeSparsePresets(file("k731z.dat"), 2048, (std::size_t { 1 } << 20) - 1);
    const auto size = fs::file_size(file("k731z.dat"));
    Process copy = startShown(withPrefix({ "prlimit", "--as=1073741824" }));
    const std::string window = Require(shownPalette(copy), "the palette");
    EXPECT_TRUE(typeOffset(window, "5")) << "the key reached no file";
    EXPECT_TRUE(copy.running());
    EXPECT_EQ(stop(copy), 0);
    ASSERT_TRUE(fs::exists(file("k731z.dat.bad")));
    EXPECT_EQ(fs::file_size(file("k731z.dat.bad")), size);
    EXPECT_EQ(ReadBytes(file("k731z.dat")).substr(0, 21), "0\r\n0\r\n0\r\n0\r\n0\r\n2048\r\n");
}

// A long value in the exchange file costs its size once, not three times.
TEST_F(ProgramFiles, ALongExchangeValueIsHeldAboutOnce)
{
    const auto peakOfARun = [&] {
        Process copy = startShown();
        Require(shownPalette(copy), "the palette");
        const long peak = peakMemoryKiB(copy.pid());
        EXPECT_EQ(stop(copy), 0);
        return peak;
    };
    const long bare = peakOfARun();
    const std::size_t length = std::size_t { 100 } << 20;
    WriteBytes(file("k731.dat"), texts::kHeader + "\r\n" + std::string(length, '1') + "\r\n0\r\nB\r\nC\r\nD\r\n");
    const long withValue = peakOfARun();
    EXPECT_LE(withValue - bare, static_cast<long>(2 * length / 1024))
        << "peak " << withValue << " KiB, " << bare << " KiB without the value";
}

// A preset file read whole whose counts pass the cap would block every
// later save: it is moved aside, once, said in one line, and the presets
// are saved; the next start loads the new file and says nothing.
struct CapCase {
    const char* name;
    const char* count;
};

class BeyondTheCap : public ProgramFiles, public testing::WithParamInterface<CapCase> { };

TEST_P(BeyondTheCap, ThePresetFileIsSetAsideAndThePresetsAreSavedAgain)
{
    const std::string beyond = std::string("300\n200\n310\n210\n0\n1\nP\n") + GetParam().count + "\nx\n0\n0\n";
    WriteBytes(file("k731z.dat"), beyond);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const std::string errors = m_folder.file("stderr");
        Process copy = start({}, errors);
        Require(waitShown(copy), "the palette");
        EXPECT_EQ(stop(copy), 0);
        EXPECT_EQ(ReadBytes(file("k731z.dat.bad")), beyond);
        EXPECT_EQ(ReadBytes(file("k731z.dat")), kPresetsSaved);
        const std::string said = ownLines(ReadBytes(errors));
        if (run == 0) {
            EXPECT_EQ(lineCount(said), 1) << said;
            EXPECT_NE(said.find("moved to " + file("k731z.dat.bad")), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, BeyondTheCap,
    testing::Values(CapCase { "just_past_the_cap", "65537" }, CapCase { "a_million", "1000000" },
        CapCase { "the_largest_int32", "2147483647" }),
    RowName());

// The X server ends, or the palette's window is killed with xkill: Qt's xcb
// platform then ends the program at once. That is the session's end, and
// the palette saves as at a close: the orientation set with OK and the place
// it was moved to.
struct DisplayLoss {
    const char* name;
    bool serverEnds; // else the window is killed with xkill
};

class DisplayGoes : public ProgramFiles, public testing::WithParamInterface<DisplayLoss> {
protected:
    // The X server's process: this test's one child that is an Xvfb.
    static pid_t serverPid()
    {
        for (const auto& task : fs::directory_iterator("/proc/self/task")) {
            std::istringstream children(ReadBytes(task.path().string() + "/children"));
            for (pid_t child = 0; children >> child;) {
                if (ReadBytes("/proc/" + std::to_string(child) + "/comm") == "Xvfb\n")
                    return child;
            }
        }
        return 0;
    }
};

TEST_P(DisplayGoes, ThePresetsAndPlacesAreSavedAsAtAClose)
{
    WriteBytes(file("k731z.dat"), kPresets);
    Process copy = startShown();
    const std::string window = Require(shownPalette(copy), "the palette");
    m_display->shell("xdotool windowfocus --sync " + window + " key --clearmodifiers alt+s");
    std::string dialog;
    ASSERT_TRUE(WaitFor([&] {
        dialog = VisibleWindow(*m_display, copy.pid(), texts::kTitle, window);
        return !dialog.empty();
    })) << "no settings dialog";
    const auto clickAt = [&](Rect rect) {
        m_display->shell("xdotool mousemove --window " + dialog + " " + std::to_string(Centre(rect.x, rect.width)) + " "
            + std::to_string(Centre(rect.y, rect.height)) + " click 1");
    };
    clickAt(OrientationItem(1));
    clickAt(kOkButton);
    ASSERT_TRUE(WaitFor([&] { return VisibleWindow(*m_display, copy.pid(), texts::kTitle, window).empty(); }));
    m_display->shell("xdotool windowmove --sync " + window + " 321 234");
    std::this_thread::sleep_for(300ms);
    if (GetParam().serverEnds) {
        const pid_t server = serverPid();
        ASSERT_GT(server, 0);
        ::kill(server, SIGTERM);
    } else {
        m_display->shell("xkill -id " + window);
    }
    EXPECT_NE(copy.wait(), -1) << "still running";
    EXPECT_EQ(ReadBytes(file("k731z.dat")), "321\r\n234\r\n310\r\n210\r\n1\r\n1\r\nP\r\n0\r\n0\r\n0\r\n");
}

INSTANTIATE_TEST_SUITE_P(Ends, DisplayGoes,
    testing::Values(DisplayLoss { "the_server_ends", true }, DisplayLoss { "its_window_is_killed", false }), RowName());

// A copy started while the running one ends waits for it, and then runs
// with what it saved. The running copy is held in the middle of its save.
TEST_F(ProgramFiles, ACopyStartedWhileTheRunningOneSavesRunsOnceThatOneHasEnded)
{
    WriteBytes(file("k731z.dat"), longLists());
    Process first = startShown();
    Require(shownPalette(first), "the first palette");
    const TemporaryWatch watch(m_dir);
    first.signal(SIGTERM);
    ASSERT_TRUE(watch.waitForOne(10s)) << "the save made no temporary";
    first.signal(SIGSTOP);
    Process next = start();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(next.running()) << "it closed as a second copy";
    EXPECT_TRUE(shownPalette(next).empty());
    first.signal(SIGCONT);
    EXPECT_EQ(first.wait(), 0);
    EXPECT_FALSE(waitShown(next).empty()) << "it did not run";
    EXPECT_EQ(stop(next), 0);
    const std::string saved = ReadBytes(file("k731z.dat"));
    EXPECT_EQ(saved.substr(0, 10), "300\r\n200\r\n");
    EXPECT_NE(saved.find("\r\n30000\r\n"), std::string::npos) << "it loaded what the first one saved";
}

// The same as a user meets it: a copy started 0 to 5 ms after the running
// one, with long lists to save, was told to end.
TEST_F(ProgramFiles, ACopyStartedRightAfterAnEndRuns)
{
    WriteBytes(file("k731z.dat"), longLists());
    std::mt19937 random(std::random_device {}());
    const int restarts = rounds(3);
    int refused = 0;
    Process running = startShown();
    ASSERT_FALSE(shownPalette(running).empty());
    for (int round = 0; round < restarts; ++round) {
        running.signal(SIGTERM);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        Process next = start();
        const bool shown = !waitShown(next).empty();
        refused += shown ? 0 : 1;
        EXPECT_EQ(running.wait(), 0);
        if (!shown && !next.running())
            next = startShown();
        running = std::move(next);
    }
    EXPECT_EQ(stop(running), 0);
    EXPECT_EQ(refused, 0) << "of " << restarts << " restarts";
    RecordProperty("restarts", restarts);
    RecordProperty("refused", refused);
}

// A power cut while the palette runs, as it does all day: two seconds after
// the last key the new values are on the disk, on ext4 without its flush of
// renamed files and on XFS, which writes a new file's data late.
struct FileSystem {
    const char* name;
    const char* make; // the command that makes one in the image
    const char* size;
    const char* options; // for the disk the program writes
    const char* snapshotOptions; // for its snapshot
};

class PowerCutWhileRunning : public ProgramFiles, public testing::WithParamInterface<FileSystem> { };

TEST_P(PowerCutWhileRunning, TwoSecondsAfterTheLastKeyTheNewValuesAreOnTheDisk)
{
    const std::string image = m_folder.file("disk.img");
    const std::string snapshot = m_folder.file("snapshot.img");
    if (!isRoot())
        GTEST_SKIP() << "needs root to mount a loop device";
    if (Shell("truncate -s " + std::string(GetParam().size) + " '" + image + "' && " + GetParam().make + " '" + image
            + "' >/dev/null && echo ok")
        != "ok\n")
        GTEST_SKIP() << "no " << GetParam().name << " image can be made here";
    const int cuts = rounds(1);
    int old = 0;
    for (int round = 0; round < cuts; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string exchange;
        {
            Mounted disk(image, m_folder.file("disk/"), GetParam().options);
            if (!disk.ok())
                GTEST_SKIP() << "no loop device can be mounted here";
            install(m_folder.file("disk/"));
            WriteBytes(file("k731.dat"), kExchange);
            Shell("sync");
            Process copy = startShown();
            const std::string window = Require(shownPalette(copy), "the palette");
            EXPECT_TRUE(typeOffset(window, std::to_string(10 + round)));
            exchange = ReadBytes(file("k731.dat"));
            std::this_thread::sleep_for(2s);
            EXPECT_EQ(Shell("cp --sparse=always '" + image + "' '" + snapshot + "' && echo ok"), "ok\n");
            copy.signal(SIGKILL);
            copy.wait();
        }
        // Mounting replays the journal, as the start after a power cut does.
        Mounted after(snapshot, m_folder.file("after/"), GetParam().snapshotOptions);
        ASSERT_TRUE(after.ok());
        m_dir = m_folder.file("after/");
        const std::string found = fs::exists(file("k731.dat")) ? ReadBytes(file("k731.dat")) : "<none>";
        EXPECT_EQ(found, exchange);
        old += found == exchange ? 0 : 1;
    }
    RecordProperty("cuts", cuts);
    RecordProperty("not_new", old);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, PowerCutWhileRunning,
    testing::Values(
        FileSystem { "ext4_without_auto_da_alloc", "mkfs.ext4 -q -F", "64M", "loop,commit=60,noauto_da_alloc", "loop" },
        // The snapshot bears the file system's id, which XFS takes for a second mount of it.
        FileSystem { "xfs", "mkfs.xfs -q -f", "320M", "loop", "loop,nouuid" }),
    RowName());

} // namespace
