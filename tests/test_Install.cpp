// The program as a user installs it, run from outside on an Xvfb display:
// the portable folder with its link, launcher, icons and manual page, as
// cmake --install puts them into a staging tree (DESTDIR) and into a home,
// and the TGZ package. However it is started, its files appear beside the
// real executable.

#include <csignal>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include "ProgramRun.h"
#include "Require.h"
#include "TempFolder.h"
#include "TestTexts.h"

namespace fs = std::filesystem;

namespace {

// The value of a key of the launcher's one group, or empty.
std::string desktopKey(const std::string& launcher, const std::string& key)
{
    // Reads the whole launcher and goes through it line by line. A key that is missing and a key
    // with no value both come back as empty, so callers compare with the value they expect.
    const std::string text = ReadBytes(launcher);
    const std::string start = key + "=";
    // The key must stand at the very start of a line and be followed by "=". So "Exec" does not
    // match the line "TryExec=...", and "Name" would not match "Name[ja]=".
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t end = text.find('\n', line);
        if (text.compare(line, start.size(), start) == 0)
            return text.substr(line + start.size(), end - line - start.size());
        // A last line without a newline ends the loop here. In the return above, the length taken
        // from npos is then far too large, and substr cuts it at the end of the text.
        line = end == std::string::npos ? text.size() : end + 1;
    }
    return {};
}

// Width and height from a PNG's header, big-endian after the signature.
std::pair<int, int> pngSize(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    // The signature takes 8 bytes, the first chunk's length and type 4 each, then width and height
    // 4 each: 24 in all. Anything shorter or without the name gives 0 by 0, which equals no icon
    // size the test asks for.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return { 0, 0 };
    // For a width of 256 the bytes are 0, 0, 1, 0, and value goes 0, 0, 1, 256. The cast to
    // unsigned char matters from 128 up: where char is signed, the byte 0x80 would count as -128.
    const auto number = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return { number(16), number(20) };
}

// Where one install puts things: home and prefix as the user names them,
// and the staging tree they are put into, or none.
struct Layout {
    std::string home;
    std::string prefix;
    // Empty for an install straight into the home; staged() then returns paths unchanged.
    std::string stage;

    // Plain joining, so path must begin with a slash. Paths written into the launcher are the
    // unstaged ones, while paths the test opens itself go through here.
    std::string staged(const std::string& path) const { return stage + path; }
    std::string executable() const { return staged(prefix + "/k731z"); }
    // Ends in a slash, so that callers can append a file name directly.
    std::string folder() const { return staged(prefix + "/"); }
    // Depends on the home alone, not on the prefix: two installs in one home share this link, and
    // likewise the launcher.
    std::string link() const { return staged(home + "/.local/bin/k731z"); }
    std::string share() const { return staged(home + "/.local/share/"); }
    std::string launcher() const { return share() + "applications/k731z.desktop"; }
};

// Every file and link under a folder, one a line, sorted; folders left out.
std::string filesUnder(const std::string& folder)
{
    // The set puts the names in order, because the iterator promises none; two listings of the
    // same tree then compare equal as strings.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // is_directory follows links, so a link to a folder would be dropped without the second
        // check. Names keep their leading slash when folder has none at its end, as in
        // "/tools/k731 palette/k731.dat". Empty folders do not show in the result at all.
        if (!entry.is_directory() || entry.is_symlink())
            files.insert(entry.path().string().substr(folder.size()));
    }
    std::string list;
    for (const std::string& file : files)
        list += file + "\n";
    return list;
}

// GoogleTest makes a new fixture for each test, so no test sees another's folder, home or display.
// The helpers run the real commands in a shell, check their exit code and hand back what they
// said.
class InstallTest : public testing::Test {
protected:
    // As make install does it; what it said.
    std::string install(const Layout& layout) const
    {
        const std::string log = m_folder.file("install.log");
        // HOME and DESTDIR are set for this one command only. Each value is quoted since the tests
        // use paths with blanks and parentheses. An empty DESTDIR makes cmake install straight
        // into the prefix.
        const std::string command = "HOME=" + Quote(layout.home) + " DESTDIR=" + Quote(layout.stage) + " "
            + Quote(CMAKE_PATH) + " --install " + Quote(K731_BUILD_DIR) + " --prefix " + Quote(layout.prefix)
            + " --strip";
        // EXPECT rather than ASSERT, here and in the helpers below: ASSERT returns without a value
        // and so does not compile in a function that returns one. The test goes on after a
        // failure, with the log in its message.
        EXPECT_EQ(RunCommand(command, log), 0) << ReadBytes(log);
        return ReadBytes(log);
    }
    // make package's script of a source tree on its build tree, with these
    // variables set; the archive.
    std::string package(const std::string& source, const std::string& build, const std::string& output,
        const std::string& variables) const
    {
        const std::string log = m_folder.file("package.log");
        // The variables stand unquoted before the command so that the shell reads them as
        // assignments; the caller quotes their values. An empty string sets nothing.
        const std::string command
            = variables + " " + Quote(source + "/scripts/package.sh") + " " + Quote(build) + " " + Quote(output);
        EXPECT_EQ(RunCommand(command, log), 0) << ReadBytes(log);
        // Returns the first archive met, in no promised order, so each caller gives an output
        // folder of its own. The folder must exist by now, as the iterator throws otherwise.
        for (const auto& entry : fs::directory_iterator(output))
            if (entry.path().string().ends_with(".tar.gz"))
                return entry.path().string();
        return {};
    }
    // make uninstall, with its arguments; what it said.
    std::string uninstall(const std::string& home, const std::string& arguments) const
    {
        const std::string log = m_folder.file("uninstall.log");
        // The arguments go to the shell as they are, so that one string can carry several, such as
        // PREFIX=... PURGE=1; the caller quotes the paths in them.
        EXPECT_EQ(RunCommand(
                      "HOME=" + Quote(home) + " make -s -C " + Quote(K731_SOURCE_DIR) + " uninstall " + arguments, log),
            0)
            << ReadBytes(log);
        return ReadBytes(log);
    }

    const XDisplay& display()
    {
        // The X server starts at the first call, so tests that only look at files run without one.
        // Later calls return the same display.
        if (!m_display)
            m_display = std::make_unique<XDisplay>(WindowManager::None);
        return *m_display;
    }
    std::vector<std::string> environment() { return display().environment(); }

    std::string paletteOf(pid_t pid)
    {
        std::string window;
        // The lambda leaves the last answer in window. The result of the wait is not looked at,
        // because after a timeout window is empty and goes to Require as such.
        WaitFor([&] { return !(window = VisibleWindow(display(), pid, texts::kTitle)).empty(); });
        return Require(window, "the palette of process " + std::to_string(pid));
    }

    // Types a value, which writes the exchange file, and ends the palette,
    // which writes the preset file.
    void typeAndEnd(pid_t pid, const std::string& window, const Layout& layout)
    {
        // The position is relative to the window's corner, so it holds wherever the window stands
        // on the display.
        display().shell("xdotool mousemove --window " + window + " 100 28 click 1");
        // No window manager runs here to hand out the focus, so it is set directly, and --sync
        // waits until it has taken effect. Ctrl+A comes first so that the typed 12 replaces what
        // the field holds.
        display().shell("xdotool windowfocus --sync " + window + " key --clearmodifiers ctrl+a");
        display().shell("xdotool type --delay 30 12");
        // The signal must not come before this file exists, or the program could end with the
        // value unwritten. The preset file comes only with the ending, so callers wait for the
        // process to exit before they look for it.
        EXPECT_TRUE(WaitFor([&] { return fs::exists(layout.folder() + "k731.dat"); })) << "no exchange file";
        ::kill(pid, SIGTERM);
    }

    // The palette's class, which the launcher's StartupWMClass must name.
    std::string windowClass(const std::string& window)
    {
        // xprop prints the instance and then the class, as in WM_CLASS(STRING) = "one", "two". The
        // last two quotation marks enclose the class, here two. An answer without quotation marks
        // gives an empty string.
        const std::string answer = display().shell("xprop -id " + window + " WM_CLASS");
        const std::size_t end = answer.rfind('"');
        const std::size_t start = end == std::string::npos ? end : answer.rfind('"', end - 1);
        return start == std::string::npos ? std::string() : answer.substr(start + 1, end - start - 1);
    }

    // Both files, in the folder of the real executable and nowhere else.
    void expectFilesBeside(const Layout& layout) const
    {
        EXPECT_TRUE(fs::exists(layout.folder() + "k731.dat"));
        EXPECT_TRUE(fs::exists(layout.folder() + "k731z.dat"));
        // The link must still be alone in its folder. A program that took its folder from the path
        // it was started by would leave its files here.
        EXPECT_EQ(ListFolder(fs::path(layout.link()).parent_path().string()), "k731z ");
    }

    // Declared before the display and so destroyed after it: the folder outlasts the X server.
    TempFolder m_folder;
    std::unique_ptr<XDisplay> m_display;
};

TEST_F(InstallTest, AStagedInstallRunsThroughItsLinkAndKeepsItsFilesBesideTheExecutable)
{
    // This home need not exist on the machine; everything lands under the stage.
    const Layout layout { "/home/k731-user", "/home/k731-user/.local/opt/k731z", m_folder.file("stage") };
    install(layout);
    // ASSERT, because the lines below resolve and start these files, and fs::canonical throws on a
    // missing one.
    ASSERT_TRUE(fs::is_regular_file(layout.executable()));
    ASSERT_TRUE(fs::is_symlink(layout.link()));
    EXPECT_TRUE(fs::read_symlink(layout.link()).is_relative()) << "a link that holds once the tree is moved";
    EXPECT_EQ(fs::canonical(layout.link()), fs::canonical(layout.executable()));
    // The launcher names the final place without the stage. This test therefore starts the program
    // through the link and not through the launcher.
    EXPECT_EQ(desktopKey(layout.launcher(), "Exec"), layout.prefix + "/k731z");
    EXPECT_EQ(desktopKey(layout.launcher(), "TryExec"), layout.prefix + "/k731z");
    EXPECT_TRUE(fs::is_regular_file(layout.share() + "metainfo/k731z.metainfo.xml"));
    EXPECT_TRUE(fs::is_regular_file(layout.share() + "icons/hicolor/scalable/apps/k731z.svg"));
    for (int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // The folder's name promises the pixel size, so the size is read from the image itself.
        EXPECT_EQ(pngSize(layout.share() + "icons/hicolor/" + folder + "/apps/k731z.png"), std::make_pair(size, size))
            << folder;
    }
    EXPECT_TRUE(fs::is_regular_file(layout.share() + "man/man1/k731z.1"));
    for (const char* name : { "k731z.1", "LICENSE", "README.md", "CHANGELOG.md" })
        EXPECT_TRUE(fs::is_regular_file(layout.folder() + name)) << name;

    Process program({ layout.link() }, environment());
    typeAndEnd(program.pid(), paletteOf(program.pid()), layout);
    // Exit code 0 after SIGTERM shows that the program ended in its own way and was not killed by
    // the signal. Only then is the preset file sure to be written.
    EXPECT_EQ(program.wait(), 0);
    expectFilesBeside(layout);
}

TEST_F(InstallTest, TheLauncherStartsTheInstalledPaletteFromAPathWithBlanksAndParentheses)
{
    const std::string home = m_folder.file("home of (k731z) test");
    fs::create_directory(home);
    const Layout layout { home, home + "/.local/opt/k731z", "" };
    install(layout);
    // read_symlink gives the link's text as stored, without resolving it.
    EXPECT_EQ(fs::read_symlink(layout.link()), layout.executable()) << "absolute where nothing will move it";
    EXPECT_EQ(desktopKey(layout.launcher(), "Name[ja]"), "k731：四角の作図");
    EXPECT_EQ(desktopKey(layout.launcher(), "SingleMainWindow"), "true");
    EXPECT_EQ(desktopKey(layout.launcher(), "Icon"), "k731z");
    // Exec is split into arguments at blanks, so this path needs the double quotes, which are part
    // of the value.
    EXPECT_EQ(desktopKey(layout.launcher(), "Exec"), "\"" + layout.executable() + "\"");
    EXPECT_EQ(desktopKey(layout.launcher(), "TryExec"), layout.executable()) << "a string, never quoted";

    // The test takes in what gio leaves behind, so that it can wait for it.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const std::string launched = m_folder.file("launch.log");
    // Builds env 'NAME=value' ... gio launch, so that gio, and the palette it starts, find the
    // test's display.
    std::string command = "env";
    for (const std::string& variable : environment())
        command += " " + Quote(variable);
    ASSERT_EQ(RunCommand(command + " gio launch " + Quote(layout.launcher()), launched), 0) << ReadBytes(launched);
    std::string window;
    ASSERT_TRUE(WaitFor([&] {
        // gio does not tell which process it started, so the window is searched by its class and
        // the process found from the window.
        window = display().shell("xdotool search --onlyvisible --class k731z");
        return !window.empty();
    })) << "the launcher started no palette";
    // xdotool prints one window a line; the first is enough.
    window = window.substr(0, window.find('\n'));
    const pid_t pid = std::stoi(display().shell("xdotool getwindowpid " + window));
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe"), layout.executable());
    EXPECT_EQ(windowClass(paletteOf(pid)), desktopKey(layout.launcher(), "StartupWMClass"));
    typeAndEnd(pid, paletteOf(pid), layout);
    // The value -1 does not count as a normal exit, so the check below fails if the wait runs out.
    int status = -1;
    // waitpid works only on children. Once gio has ended, the palette passes to this process as
    // the subreaper; without that the call would return -1 each time.
    EXPECT_TRUE(WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    expectFilesBeside(layout);
}

TEST_F(InstallTest, ThePackageHoldsThePortableFolderAloneAndRunsWhereverItIsUnpacked)
{
    // An empty home of its own, so that anything the packing put there would show.
    const std::string home = m_folder.file("home");
    fs::create_directory(home);
    const std::string archive
        = package(K731_SOURCE_DIR, K731_BUILD_DIR, m_folder.file("package"), "HOME=" + Quote(home));
    ASSERT_FALSE(archive.empty());
    EXPECT_EQ(ListFolder(home), "") << "packing put the link and the launcher into the packer's home";
    // Two stems take off ".gz" and then ".tar"; dots within the name itself stay. The archive's
    // one top folder must bear the same name.
    const std::string top = fs::path(archive).stem().stem().string() + "/";
    std::string expected = top + "\n";
    // In byte order, capitals before small letters. tar lists entries as they are stored, so the
    // comparison checks their order too.
    for (const char* name : { "CHANGELOG.md", "LICENSE", "README.md", "k731z", "k731z.1", "k731z.svg" })
        expected += top + name + "\n";
    EXPECT_EQ(Shell("tar -tzf " + Quote(archive)), expected)
        << "the portable folder in name order, without what belongs in a home";

    const std::string unpacked = m_folder.file("unpacked here");
    fs::create_directory(unpacked);
    const std::string log = m_folder.file("unpack.log");
    ASSERT_EQ(RunCommand("tar -xzf " + Quote(archive) + " -C " + Quote(unpacked), log), 0) << ReadBytes(log);
    const std::string folder = unpacked + "/" + top;
    Process program({ folder + "k731z" }, environment());
    // Waits for the window, so that the signal meets a program that is fully up.
    paletteOf(program.pid());
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    // Nothing was typed, so only the preset file is looked for.
    EXPECT_TRUE(fs::exists(folder + "k731z.dat"));
}

// The package of this build, and one built from a copy of the same sources
// in another folder (the program alone), as a distribution builds it from
// a tarball with the commit's time given: the same bytes, every entry owned
// by root without names and dated at the last commit.
TEST_F(InstallTest, TwoPackagesOfOneCommitBuiltInDifferentFoldersAreByteIdentical)
{
    // A time set in the environment goes first, because the packaging script inherits it as well;
    // both packages must use the same one.
    const char* given = std::getenv("SOURCE_DATE_EPOCH");
    const std::string epoch
        = given ? std::string(given) : Shell("git -C " + Quote(K731_SOURCE_DIR) + " log -1 --format=%ct");
    ASSERT_FALSE(epoch.empty());
    const std::string here = package(K731_SOURCE_DIR, K731_BUILD_DIR, m_folder.file("here"), "");
    ASSERT_FALSE(here.empty());

    const std::string copy = m_folder.file("elsewhere/k731z");
    fs::create_directories(copy);
    const std::string log = m_folder.file("copy.log");
    const char* jobs = std::getenv("JOBS");
    // Copies tracked files and new ones that are not ignored, so uncommitted work is packed the
    // same on both sides. Names pass between the commands ended by a null byte, which keeps blanks
    // and newlines in them whole.
    ASSERT_EQ(
        RunCommand("cd " + Quote(K731_SOURCE_DIR)
                + " && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "
                + Quote(copy) + " && cd " + Quote(copy) + " && " + Quote(CMAKE_PATH) + " --preset dev >/dev/null && "
                + Quote(CMAKE_PATH) + " --build --preset dev --target k731z -j " + (jobs ? jobs : "2"),
            log),
        0)
        << ReadBytes(log);
    // The copy has no git data of its own, as ls-files does not list it, so the time is handed
    // over. The newline that ends git's answer is cut off.
    const std::string elsewhere = package(copy, copy + "/build", m_folder.file("elsewhere-package"),
        "SOURCE_DATE_EPOCH=" + epoch.substr(0, epoch.find('\n')));
    ASSERT_FALSE(elsewhere.empty());
    // A plain comparison in EXPECT_TRUE, since EXPECT_EQ would print both archives byte by byte on
    // a failure.
    EXPECT_TRUE(ReadBytes(here) == ReadBytes(elsewhere)) << "the packages differ: " << here << " " << elsewhere;

    const std::string listing = Shell("tar -tvzf " + Quote(here) + " --numeric-owner --full-time");
    const std::string date = Shell("date -u -d @" + epoch.substr(0, epoch.find('\n')) + " '+%F %T'");
    std::size_t entries = 0;
    // Steps to just behind the next newline, and counts one entry a step. This relies on tar
    // ending each line with one, since npos + 1 would wrap to 0.
    for (std::size_t line = 0; line < listing.size(); line = listing.find('\n', line) + 1, ++entries) {
        const std::string entry = listing.substr(line, listing.find('\n', line) - line);
        EXPECT_NE(entry.find(" 0/0 "), std::string::npos) << entry;
        // The last character of date's answer is its newline, which would not be found within an
        // entry.
        EXPECT_NE(entry.find(date.substr(0, date.size() - 1)), std::string::npos) << entry;
    }
    // The top folder and the six files in it.
    EXPECT_EQ(entries, 7U) << listing;
}

// Debian 12's desktop-file-validate predates version 1.5 of the rules, which
// brought SingleMainWindow: those two complaints, and no other, are expected.
TEST_F(InstallTest, TheInstalledLauncherAndAppStreamDataPassTheirValidators)
{
    const Layout layout { m_folder.file("home"), m_folder.file("home/.local/opt/k731z"), "" };
    install(layout);
    const std::string launcher = layout.launcher();
    const std::string log = m_folder.file("validate.log");
    // The exit code is left aside because the expected complaints count as errors; the full text
    // is compared instead, so one more or one fewer fails.
    RunCommand("desktop-file-validate " + Quote(launcher), log);
    EXPECT_EQ(ReadBytes(log),
        launcher + ": error: value \"1.5\" for key \"Version\" in group \"Desktop Entry\" is not a known version\n"
            + launcher
            + ": error: file contains key \"SingleMainWindow\" in group \"Desktop Entry\", but keys "
              "extending the format should start with \"X-\"\n");

    const std::string metainfo = layout.share() + "metainfo/k731z.metainfo.xml";
    EXPECT_EQ(RunCommand("appstreamcli validate --no-net --pedantic " + Quote(metainfo), log), 0) << ReadBytes(log);
    EXPECT_EQ(ReadBytes(log), "\u2714 Validation was successful.\n");
    const std::string data = ReadBytes(metainfo);
    EXPECT_NE(data.find("<launchable type=\"desktop-id\">k731z.desktop</launchable>"), std::string::npos);
    // Each dated release of the changelog, newest first.
    const std::string changelog = ReadBytes(std::string(K731_SOURCE_DIR) + "/CHANGELOG.md");
    EXPECT_NE(changelog.find("## [Unreleased]"), std::string::npos);
    std::size_t after = 0;
    // at is the newline before a heading. The searched text has 5 characters, so the version
    // starts at at + 5; "] - " has 4, so the date starts at close + 4 and takes 10 characters, as
    // in YYYY-MM-DD.
    for (std::size_t at = changelog.find("\n## ["); at != std::string::npos; at = changelog.find("\n## [", at + 1)) {
        const std::size_t close = changelog.find("] - ", at);
        // A heading without a date, such as Unreleased, would find the "] - " of a later one. A
        // match beyond the heading's own line is therefore skipped.
        if (close == std::string::npos || close > changelog.find('\n', at + 1))
            continue;
        const std::string version = changelog.substr(at + 5, close - at - 5);
        const std::string date = changelog.substr(close + 4, 10);
        const std::size_t release = data.find("<release version=\"" + version + "\" date=\"" + date + "\"/>");
        EXPECT_NE(release, std::string::npos) << version << " " << date;
        // after holds where the previous release stood, so positions that grow mean both files
        // have the same order. A release that is not found sets it to npos, and the ones after it
        // fail as well.
        EXPECT_GE(release, after) << version;
        after = release;
    }
    EXPECT_NE(after, 0U) << "no dated release";
}

// Installed, used, installed elsewhere, removed and installed again, in a
// home of its own: the user's files go with the install and outlive it
// until a purge, and nothing else the installs made is left.
TEST_F(InstallTest, InstallMoveUninstallAndPurgeKeepTheUsersFilesUntilAsked)
{
    const std::string home = m_folder.file("home");
    fs::create_directory(home);
    // Both share the home, and with it the link and the launcher; only the prefix differs, the
    // second with a blank in it.
    const Layout first { home, home + "/.local/opt/k731z", "" };
    const Layout second { home, home + "/tools/k731 palette", "" };
    const std::string exchange = "exchange\r\n";
    const std::string presets = "presets\r\n";
    install(first);
    // The test writes both files itself, so no display is needed and their bytes can be compared
    // exactly after the move.
    WriteBytes(first.folder() + "k731.dat", exchange);
    WriteBytes(first.folder() + "k731z.dat", presets);

    const std::string moved = install(second);
    EXPECT_FALSE(fs::exists(first.folder())) << "the older install is left";
    EXPECT_EQ(ReadBytes(second.folder() + "k731.dat"), exchange);
    EXPECT_EQ(ReadBytes(second.folder() + "k731z.dat"), presets);
    EXPECT_EQ(fs::read_symlink(second.link()), second.executable());
    EXPECT_EQ(desktopKey(second.launcher(), "TryExec"), second.executable());
    for (const std::string& words : { "Moved your k731z.dat from " + first.prefix + " to " + second.prefix,
             "If you move " + second.prefix, std::string("install again from the new place") })
        EXPECT_NE(moved.find(words), std::string::npos) << words << " in:\n" << moved;
    // Taken with the user's two files in place. It serves twice: after an uninstall that must
    // change nothing, and after the later reinstall.
    const std::string installed = filesUnder(home);

    EXPECT_NE(uninstall(home, "PREFIX=" + Quote(first.prefix)).find("installed in " + second.prefix + ", not in"),
        std::string::npos);
    EXPECT_EQ(filesUnder(home), installed) << "an uninstall of another prefix removed something";

    // A damaged record that names a file elsewhere does not take it along.
    const std::string outside = m_folder.file("outside");
    WriteBytes(outside, "mine");
    const std::string record = second.share() + "k731z/install-record";
    // Adds a line with a path outside the install to the record, while the lines already there
    // stay as they were.
    WriteBytes(record, ReadBytes(record) + outside + "\n");
    const std::string kept = uninstall(home, "PREFIX=" + Quote(second.prefix));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_NE(
        kept.find("Kept your " + second.folder() + "k731.dat and " + second.folder() + "k731z.dat"), std::string::npos)
        << kept;
    // Link, launcher, icons and the record itself are gone; of all files in the home only the
    // user's two are left.
    EXPECT_EQ(filesUnder(home), "/tools/k731 palette/k731.dat\n/tools/k731 palette/k731z.dat\n");

    install(second);
    EXPECT_EQ(filesUnder(home), installed);
    EXPECT_EQ(ReadBytes(second.folder() + "k731z.dat"), presets);
    uninstall(home, "PREFIX=" + Quote(second.prefix) + " PURGE=1");
    EXPECT_EQ(filesUnder(home), "");
    // Checked apart from the list, which would not show an empty folder left behind.
    EXPECT_FALSE(fs::exists(second.folder()));
}

// Here executable() and link() are the same path, so making the link would replace the program
// with a link to itself.
TEST_F(InstallTest, APrefixThatIsTheLinkFolderKeepsTheExecutableAndMakesNoLink)
{
    const Layout layout { "/home/k731-user", "/home/k731-user/.local/bin", m_folder.file("stage") };
    install(layout);
    // symlink_status looks at the entry itself, where is_regular_file on the path would follow a
    // link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(layout.executable())));
    EXPECT_GT(fs::file_size(layout.executable()), 0U);
}

} // namespace
