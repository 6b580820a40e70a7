// The executable's folder, found from its path in the ANSI code page: a
// copy of this program, run from folders whose names hold bytes that lead
// a double-byte character in code page 932 or end with a backslash byte,
// writes its file beside itself.

#include <cstdlib>
#include <string>

#include <windows.h>
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LineFile.h"
#include "RowName.h"
#include "TempFolder.h"

namespace {

using rows::PrintTo;

struct FolderCase {
    const char* name;
    UINT codePage;
    std::string folder; // in that code page
};

// The run's locale gives the code page the run is for (scripts/test-wine.sh
// says which), or the cases for it would all be skipped.
TEST(AnsiCodePage, IsTheOneThisRunIsFor)
{
    const char* expected = std::getenv("K731_ANSI_CODE_PAGE");
    if (!expected)
        GTEST_SKIP() << "K731_ANSI_CODE_PAGE names no code page";
    EXPECT_EQ(std::to_string(GetACP()), expected);
}

class ExecutableFolder : public testing::TestWithParam<FolderCase> { };

TEST_P(ExecutableFolder, HoldsTheFileWrittenBesideTheExecutable)
{
    if (GetACP() != GetParam().codePage)
        GTEST_SKIP() << "this folder name is written in code page " << GetParam().codePage << ", not " << GetACP();
    TempFolder root;
    const std::string folder = root.file(GetParam().folder) + "\\";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string executable = folder + "k731z.exe";
    ASSERT_TRUE(CopyFileA(SelfPath().c_str(), executable.c_str(), TRUE));
    ChildProcess copy(executable, kWriteBesideExecutable);
    ASSERT_TRUE(copy.started()) << "CreateProcess error " << copy.startError();
    EXPECT_EQ(copy.waitForExit(), 0);
    EXPECT_EQ(ReadBytes(folder + "k731.dat"), executable + "\r\n" + folder + "k731z.dat\r\n");
    EXPECT_FALSE(FileExists(root.file("k731.dat")));
}

INSTANTIATE_TEST_SUITE_P(Folders, ExecutableFolder,
    testing::Values(FolderCase { "jose_in_1252", 1252, "Jos\xE9" }, FolderCase { "kanji_in_932", 932, "\x95\x5C" },
        FolderCase { "katakana_in_932", 932, "\x83\x5C" }),
    RowName());

} // namespace
