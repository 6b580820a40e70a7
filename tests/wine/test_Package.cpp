// make package's Windows ZIP, from outside: packed by
// scripts/package-windows.sh from the mingw tree that the other Wine tests
// run, it holds one folder with k731z.exe, the readme and the licence, dated
// at the last commit, the texts as Notepad reads them; a copy of the sources
// built in another folder packs to the same bytes; and the program unpacked
// from it runs from a folder of the user's, its files beside it.

#include <cstdlib>
#include <filesystem>

#include "TestTexts.h"
#include "WinePalette.h"

namespace {

namespace fs = std::filesystem;

using WindowsPackage = WinePalette;

// The script of a source tree on its mingw tree, with these variables set,
// into a folder of its own; the archive.
std::string packed(
    const std::string& source, const std::string& build, const std::string& output, const std::string& variables)
{
    const std::string log = output + ".log";
    const int status = RunCommand(
        variables + " " + Quote(source + "/scripts/package-windows.sh") + " " + Quote(build) + " " + Quote(output),
        log);
    EXPECT_EQ(status, 0) << ReadBytes(log);
    for (const auto& entry : fs::directory_iterator(output))
        if (entry.path().extension() == ".zip")
            return entry.path().string();
    return {};
}

// A copy of the sources (what git tracks and does not ignore) in that
// folder, with k731z.exe built there by the mingw preset; its build tree.
std::string builtElsewhere(const std::string& copy)
{
    fs::create_directories(copy);
    const char* jobs = std::getenv("JOBS");
    const std::string log = copy + ".log";
    EXPECT_EQ(
        RunCommand("cd " + Quote(K731_SOURCE_DIR)
                + " && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "
                + Quote(copy) + " && cd " + Quote(copy) + " && " + Quote(CMAKE_PATH) + " --preset mingw >/dev/null && "
                + Quote(CMAKE_PATH) + " --build --preset mingw --target k731z -j " + (jobs ? jobs : "2"),
            log),
        0)
        << ReadBytes(log);
    return copy + "/build-mingw";
}

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// How many line ends of the text lack their CR.
std::size_t BareLineEnds(const std::string& text)
{
    std::size_t bare = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1)) {
        if (end == 0 || text[end - 1] != '\r')
            ++bare;
    }
    return bare;
}

TEST_P(WindowsPackage, HoldsTheProgramItsReadmeAndLicenceReproduciblyAndTheProgramRuns)
{
    const std::string epoch = FirstLine(Shell("git -C " + Quote(K731_SOURCE_DIR) + " log -1 --format=%ct"));
    ASSERT_FALSE(epoch.empty());
    const std::string here = packed(K731_SOURCE_DIR, MingwBuild(), m_folder.file("here"), "");
    ASSERT_FALSE(here.empty());
    const std::string copy = m_folder.file("elsewhere/k731z");
    const std::string elsewhere
        = packed(copy, builtElsewhere(copy), m_folder.file("elsewhere-package"), "SOURCE_DATE_EPOCH=" + epoch);
    ASSERT_FALSE(elsewhere.empty());
    EXPECT_TRUE(ReadBytes(here) == ReadBytes(elsewhere)) << "the packages differ: " << here << " " << elsewhere;

    const std::string top = fs::path(here).stem().string() + "/";
    EXPECT_EQ(Shell("unzip -Z1 " + Quote(here)), top + "LICENSE.txt\n" + top + "README.txt\n" + top + "k731z.exe\n");
    // ZIP times are at two seconds.
    const std::string date = FirstLine(Shell("date -u -d @" + epoch + " '+%Y-%m-%d %H:%M'"));
    EXPECT_EQ(Shell("unzip -l " + Quote(here) + " | grep -c " + Quote(date)), "3\n");

    const std::string unpacked = m_folder.file("drawing command");
    ASSERT_EQ(Shell("unzip -q " + Quote(here) + " -d " + Quote(unpacked) + " && echo ok"), "ok\n");
    const std::string folder = unpacked + "/" + top;
    const std::string readme = ReadBytes(folder + "README.txt");
    EXPECT_EQ(readme.rfind("\xEF\xBB\xBF", 0), 0U) << "the readme begins with a byte-order mark";
    EXPECT_NE(readme.find("k731z.exe を作図コマンド「k731：四角の作図」のフォルダーに置いて"), std::string::npos);
    EXPECT_NE(readme.find("Put k731z.exe into the folder of the drawing command"), std::string::npos);
    for (const char* text : { "README.txt", "LICENSE.txt" })
        EXPECT_EQ(BareLineEnds(ReadBytes(folder + text)), 0U) << text << ": every line ends with CR LF";
    const std::string program = ReadBytes(folder + "k731z.exe");
    EXPECT_EQ(program.find(K731_SOURCE_DIR), std::string::npos) << "the program records the source folder";
    // The PE header's time stamp, 8 bytes into the header that e_lfanew points to.
    const auto header = static_cast<std::size_t>(static_cast<unsigned char>(program.at(0x3C)))
        | static_cast<std::size_t>(static_cast<unsigned char>(program.at(0x3D))) << 8;
    EXPECT_EQ(program.substr(header + 8, 4), std::string(4, '\0')) << "the program bears its link time";

    m_program = Process(WineCommand(display(), codePage(), folder + "k731z.exe"), {});
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<Hwnd> found = probe().find(texts::kTitleCp932, kPaletteClass);
            return !found.empty() && probe().info(m_palette = found.front()).visible;
        },
        60s))
        << "the unpacked program showed no palette";
    EXPECT_EQ(closeWithAltX(), 0);
    EXPECT_TRUE(fs::exists(folder + "k731z.dat")) << "the presets are saved beside the program";
}

INSTANTIATE_TEST_SUITE_P(
    Wine, WindowsPackage, testing::Values(std::make_tuple(WindowManager::None, CodePage::Japanese)), WineName);

} // namespace
