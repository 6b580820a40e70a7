// What the program says at start on standard error, read from outside the
// built program: without an X11 display it ends with one line of its own
// instead of Qt's advice to reinstall it, and of each file it will not
// write it says so in one line and runs on. Started with its standard
// streams closed, it starts as ever.

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "RowName.h"
#include "TempFolder.h"
#include "TestTexts.h"
#include "XvfbServer.h"

namespace fs = std::filesystem;

namespace {

using rows::PrintTo;

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct NoX11Case {
    const char* name;
    std::vector<std::string> environment;
};

TEST(NoX11Display, TheProgramEndsWithOneLineThatItNeedsX11AndWritesNothing)
{
    const std::vector<NoX11Case> cases = {
        { "no_display", {} },
        { "wayland_only", { "WAYLAND_DISPLAY=wayland-0" } },
        { "display_that_does_not_answer", { "DISPLAY=" + UnusedDisplay() } },
    };
    for (const NoX11Case& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        fs::copy_file(K731Z_PATH, folder.file("k731z"));
        std::vector<std::string> argv = { "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY" };
        argv.insert(argv.end(), row.environment.begin(), row.environment.end());
        argv.push_back(folder.file("k731z"));
        const std::string errors = folder.file("stderr");
        Process program(argv, {}, "/dev/null", errors);
        EXPECT_EQ(program.wait(), 1);
        const std::string said = ReadBytes(errors);
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find("needs X11, or XWayland under Wayland"), std::string::npos) << said;
        EXPECT_EQ(ListFolder(folder.path()), "k731z stderr ");
    }
}

// Run as a user other than root, who owns the folder or does not. As root,
// permissions would stop nothing.
struct FolderCase {
    const char* name;
    bool userOwnsFolder;
};

class ProgramFolder : public testing::TestWithParam<FolderCase> { };

constexpr uid_t kUser = 65534;

TEST_P(ProgramFolder, AUserIsToldOnceWhenTheFolderCannotBeWrittenAndThePaletteRunsOn)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the program as another user";
    }
    XDisplay display(WindowManager::None);
    ASSERT_TRUE(display.ok());
    TempFolder base;
    ::chmod(base.path().c_str(), 0755);
    const std::string folder = base.file("program/");
    const std::string home = base.file("home");
    const std::string runtime = base.file("runtime");
    for (const std::string& made : { folder, home, runtime })
        fs::create_directory(made);
    ::chmod(runtime.c_str(), 0700);
    std::vector<std::string> owned = { home, runtime };
    if (GetParam().userOwnsFolder)
        owned.push_back(folder);
    for (const std::string& path : owned)
        ASSERT_EQ(::chown(path.c_str(), kUser, kUser), 0) << path;
    fs::copy_file(K731Z_PATH, folder + "k731z");

    const std::string errors = base.file("stderr");
    const std::string user = std::to_string(kUser);
    Process program({ "env", "HOME=" + home, "XDG_RUNTIME_DIR=" + runtime, "DISPLAY=" + display.name(), "setpriv",
                        "--reuid=" + user, "--regid=" + user, "--clear-groups", folder + "k731z" },
        {}, "/dev/null", errors);
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = VisibleWindow(display, program.pid(), texts::kTitle)).empty(); }))
        << ReadBytes(errors);
    // A change and the close both try to write.
    display.shell("xdotool mousemove --window " + window + " 100 28 click 1");
    display.shell("xdotool windowfocus --sync " + window + " key --clearmodifiers ctrl+a type --delay 30 12");
    if (GetParam().userOwnsFolder) {
        EXPECT_TRUE(WaitFor([&] { return fs::exists(folder + "k731.dat"); }));
    }
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);

    const std::string said = ReadBytes(errors);
    if (GetParam().userOwnsFolder) {
        EXPECT_EQ(said, "");
        EXPECT_EQ(ListFolder(folder), "k731.dat k731z k731z.dat ");
    } else {
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find("the folder " + folder + " cannot be written"), std::string::npos) << said;
        EXPECT_EQ(ListFolder(folder), "k731z ");
    }
}

INSTANTIATE_TEST_SUITE_P(Owner, ProgramFolder,
    testing::Values(FolderCase { "users_own_folder", true }, FolderCase { "folder_of_root", false }), RowName());

// One line for each file that will not be written, and none for a file that
// will, as a user other than root in a folder of root's or of its own.
struct WrittenCase {
    const char* name;
    bool userOwnsFolder;
    std::function<void(const std::string& folder)> make;
    std::vector<std::string> said; // a part of each line, in order
    bool exchangeWritten;
    bool presetsWritten;
};

class FilesWritten : public testing::TestWithParam<WrittenCase> { };

TEST_P(FilesWritten, EachFileThatWillNotBeWrittenIsNamedInOneLine)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the program as another user";
    }
    XDisplay display(WindowManager::None);
    ASSERT_TRUE(display.ok());
    TempFolder base;
    ::chmod(base.path().c_str(), 0755);
    const std::string folder = base.file("program/");
    fs::create_directory(folder);
    if (GetParam().userOwnsFolder) {
        ASSERT_EQ(::chown(folder.c_str(), kUser, kUser), 0);
    }
    fs::copy_file(K731Z_PATH, folder + "k731z");
    GetParam().make(folder);
    const std::string errors = base.file("stderr");
    const std::string user = std::to_string(kUser);
    Process program({ "env", "HOME=/nonexistent", "DISPLAY=" + display.name(), "setpriv", "--reuid=" + user,
                        "--regid=" + user, "--clear-groups", folder + "k731z" },
        {}, "/dev/null", errors);
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = VisibleWindow(display, program.pid(), texts::kTitle)).empty(); }));
    display.shell("xdotool mousemove --window " + window + " 100 28 click 1");
    display.shell("xdotool windowfocus --sync " + window + " key --clearmodifiers ctrl+a type --delay 30 12");
    // Written files end their lines with CR LF.
    const auto written = [&](const char* name) {
        return fs::is_regular_file(folder + name) && ReadBytes(folder + name).find("\r\n") != std::string::npos;
    };
    const auto exchangeWritten
        = [&] { return written("k731.dat") && ReadBytes(folder + "k731.dat").find("\r\n12\r\n") != std::string::npos; };
    if (GetParam().exchangeWritten) {
        EXPECT_TRUE(WaitFor(exchangeWritten));
    }
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);

    std::vector<std::string> lines;
    std::istringstream said(ReadBytes(errors));
    for (std::string line; std::getline(said, line);) {
        if (line.starts_with("k731z: "))
            lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), GetParam().said.size()) << ReadBytes(errors);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(folder + GetParam().said[i]), std::string::npos) << lines[i];
    EXPECT_EQ(exchangeWritten(), GetParam().exchangeWritten);
    EXPECT_EQ(written("k731z.dat"), GetParam().presetsWritten);
}

// Files the user may write, in a folder of root's: rewritten in place.
void writableFiles(const std::string& folder)
{
    WriteBytes(folder + "k731.dat", texts::kHeader + "\r\nA\r\n3\r\nB\r\nC\r\nD\r\n");
    WriteBytes(folder + "k731z.dat", "1\n2\n3\n4\n0\n0\n0\n0\n0\n");
    for (const char* name : { "k731.dat", "k731z.dat" })
        fs::permissions(folder + name, fs::perms(0666));
}

INSTANTIATE_TEST_SUITE_P(Files, FilesWritten,
    testing::Values(WrittenCase { "writable_files_in_a_folder_of_roots", false, writableFiles, {}, true, true },
        WrittenCase { "a_folder_in_place_of_the_preset_file", true,
            [](const std::string& folder) { fs::create_directory(folder + "k731z.dat"); },
            { "k731z.dat is not a file, so the presets" }, true, false },
        WrittenCase { "a_folder_in_place_of_the_exchange_file", true,
            [](const std::string& folder) { fs::create_directory(folder + "k731.dat"); },
            { "k731.dat is not a file, so the values" }, false, true },
        WrittenCase { "only_the_exchange_file_writable_in_a_folder_of_roots", false,
            [](const std::string& folder) {
                writableFiles(folder);
                fs::remove(folder + "k731z.dat");
            },
            { "k731z.dat nor its folder can be written, so the presets" }, true, false }),
    RowName());

// Launchers that close them would have the program's first files and X
// connections take their numbers, and a warning written into one of them.
TEST(ClosedStandardStreams, ThePaletteStartsAndTakesKeys)
{
    XDisplay display(WindowManager::None);
    ASSERT_TRUE(display.ok());
    TempFolder folder;
    fs::copy_file(K731Z_PATH, folder.file("k731z"));
    Process program({ "sh", "-c", "exec \"$0\" <&- >&- 2>&-", folder.file("k731z") }, { "DISPLAY=" + display.name() });
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = VisibleWindow(display, program.pid(), texts::kTitle)).empty(); }))
        << "no palette";
    display.shell("xdotool mousemove --window " + window + " 100 28 click 1");
    display.shell("xdotool windowfocus --sync " + window + " key --clearmodifiers ctrl+a type --delay 30 12");
    EXPECT_TRUE(WaitFor([&] { return fs::exists(folder.file("k731.dat")); }));
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

} // namespace
