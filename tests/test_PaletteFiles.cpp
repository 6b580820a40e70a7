// The palette's part in keeping its files whole: a preset file it could read
// only in part is not replaced by that run (unless it was only out of bounds,
// and is set aside), the temporaries of an earlier run go when it starts, and
// without the executable's path it touches no file.

#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <unistd.h>

#include "PaletteFixture.h"
#include "RowName.h"
#include "TestTexts.h"

namespace {

using rows::PrintTo;

struct ReadInPartCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool replaced;
};

class PresetFileReadInPart : public PaletteFixture, public testing::WithParamInterface<ReadInPartCase> { };

TEST_P(PresetFileReadInPart, IsReplacedOnlyWhenReadToTheEndOfItsLists)
{
    GetParam().make(presetPath());
    const bool symlink = std::filesystem::is_symlink(presetPath());
    const std::string before = symlink ? std::string() : ReadBytes(presetPath());
    start();
    m_palette->SavePresetFile(presetPath());
    if (GetParam().replaced) {
        EXPECT_NE(ReadBytes(presetPath()), before);
    } else if (symlink) {
        EXPECT_TRUE(std::filesystem::is_symlink(presetPath()));
    } else {
        EXPECT_EQ(ReadBytes(presetPath()), before);
    }
}

const std::string kPositions = "300\n200\n310\n210\n0\n";

INSTANTIATE_TEST_SUITE_P(Files, PresetFileReadInPart,
    testing::Values(ReadInPartCase { "read_whole",
                        [](const std::string& path) { WriteBytes(path, kPositions + "1\na\n0\n0\n0\n"); }, true },
        ReadInPartCase { "negative_count_ends_the_lists",
            [](const std::string& path) { WriteBytes(path, kPositions + "1\na\n-1\nb\n"); }, true },
        // Out of bounds: set aside whole, so that it can be.
        ReadInPartCase { "count_too_large",
            [](const std::string& path) { WriteBytes(path, kPositions + "1\na\n70000\nb\nc\n"); }, true },
        // It opens, but reading it fails.
        ReadInPartCase { "unreadable",
            [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); }, false }),
    RowName());

class PaletteFiles : public PaletteFixture { };

TEST_F(PaletteFiles, TemporariesLeftByAnEarlierRunGoWhenItStarts)
{
    WriteBytes(m_folder.file(".k731-0stale00.tmp"), "part of a file");
    WriteBytes(m_folder.file("keep.tmp"), "a file of the user's");
    start();
    EXPECT_FALSE(std::filesystem::exists(m_folder.file(".k731-0stale00.tmp")));
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("keep.tmp")));
}

TEST_F(PaletteFiles, WithoutTheExecutablesPathNoFileIsTouched)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder.path());
    const std::string exchange = texts::kHeader + "\r\nA\r\n3\r\nB\r\nC\r\nD\r\n";
    WriteBytes("k731.dat", exchange);
    WriteBytes(".dat", "0\r\n0\r\n0\r\n0\r\n1\r\n");
    m_palette->formShowFor(std::string());
    EXPECT_EQ(m_palette->currentValues(), ExchangeValues()) << "no file is read";
    m_palette->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_palette.get()));
    combo(1)->setFocus();
    combo(1)->lineEdit()->selectAll();
    QTest::keyClicks(combo(1), QStringLiteral("7"));
    QApplication::processEvents();
    EXPECT_EQ(m_palette->currentValues().OffsetText, "7") << "the change was made";
    m_palette->close();
    EXPECT_EQ(ListFolder(m_folder.path()), ".dat k731.dat ");
    EXPECT_EQ(ReadBytes("k731.dat"), exchange);
    std::filesystem::current_path(previous);
}

} // namespace
