// What the program says at start on standard error, read from outside the
// built program: without an X11 display it ends with one line of its own
// instead of Qt's advice to reinstall it, and from a folder its user cannot
// write it runs on after one line that its files will not be saved.

#include <csignal>
#include <filesystem>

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

} // namespace
