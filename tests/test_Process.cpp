// The built program as a process on an Xvfb display, without and with a
// window manager: single instance, the files beside the executable, start
// and close, and what the desktop shows of it.

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ForeignTitles.h"
#include "FrameWatch.h"
#include "ProgramRun.h"
#include "Require.h"
#include "TempFolder.h"
#include "TestTexts.h"

namespace {

using texts::kTitle;
// The values follow the header at lineOf indexes 1 to 5, so A stands at index 1 and C at index 4.
// The tests read back the offset list at 1 and the division list at 4.
const std::string kExchange = texts::kHeader + "\r\nA\r\n3\r\nB\r\nC\r\nD\r\n";

// Index counts from 0, and only CR LF ends a line. In "a\r\nb\r\n", index 1 starts at offset 3 and
// gives "b"; index 2 starts at the end of the text and gives an empty string, as does an index
// past it. A last line without its CR LF is returned as it stands.
std::string lineOf(const std::string& text, int index)
{
    std::size_t start = 0;
    // The search result is checked before 2 is added, since npos + 2 would wrap round to 1 and the
    // search would start again near the beginning of the text.
    for (int i = 0; i < index && start != std::string::npos; ++i)
        start = text.find("\r\n", start) == std::string::npos ? std::string::npos : text.find("\r\n", start) + 2;
    return start == std::string::npos ? std::string() : text.substr(start, text.find("\r\n", start) - start);
}

// Each test gets a display of its own, under the window manager it is run for, and a temporary
// folder with a copy of the program in it. As the program keeps its files beside its executable, a
// test prepares them in m_folder before the start and reads them there after the end. The usual
// order is: write the files, startShown, act on the window, SIGTERM, wait, compare.
class ProgramTest : public testing::TestWithParam<WindowManager> {
protected:
    // A failed ASSERT here leaves SetUp, and the test body is then not run, so the tests may rely
    // on m_display.
    void SetUp() override
    {
        m_display = std::make_unique<XDisplay>(GetParam());
        ASSERT_TRUE(m_display->ok()) << "no Xvfb display";
        install("k731z");
    }

    // Also sets which copy start() runs. A test that calls it again with another name leaves the
    // k731z copy from SetUp in the folder but no longer starts it.
    void install(const std::string& name)
    {
        m_exe = m_folder.file(name);
        std::filesystem::copy_file(K731Z_PATH, m_exe, std::filesystem::copy_options::overwrite_existing);
    }

    // Returns without waiting for a window, as is needed for copies that are expected to close by
    // themselves.
    Process start() { return Process({ m_exe }, m_display->environment()); }

    // Starts a copy and waits until its palette is on the screen.
    Process startShown()
    {
        Process program = start();
        // EXPECT and not ASSERT, because an ASSERT needs a function that returns void. After a
        // timeout the process is therefore still returned, with no palette on the screen.
        EXPECT_TRUE(WaitFor([&] { return !shownPalette(program).empty(); }))
            << "the palette did not appear; the copy " << (program.running() ? "still runs" : "has ended");
        return program;
    }

    // The copy's palette window on the screen, or empty.
    std::string shownPalette(const Process& program) const { return VisibleWindow(*m_display, program.pid(), kTitle); }
    // Looks once and does not wait, so it belongs after startShown. The id has to be kept if the
    // palette is to be addressed later while it is hidden.
    std::string palette(const Process& program) const
    {
        return Require(shownPalette(program), "the palette of process " + std::to_string(program.pid()));
    }
    // The copy's settings dialog on the screen, or empty.
    std::string shownDialog(const Process& program, const std::string& window) const
    {
        // The dialog and the palette carry the same title and belong to the same process; the
        // palette's id is passed along to tell the two apart.
        return VisibleWindow(*m_display, program.pid(), kTitle, window);
    }
    // Opens the settings dialog with the palette's access key and waits until it shows.
    std::string openDialog(const Process& program, const std::string& window) const
    {
        press(window, "alt+s");
        std::string dialog;
        // The result of the wait is not needed: the last lookup stays in dialog, and after a
        // timeout that is the empty string, which goes to Require.
        WaitFor([&] {
            dialog = shownDialog(program, window);
            return !dialog.empty();
        });
        return Require(dialog, "the settings dialog of process " + std::to_string(program.pid()));
    }
    // Counts over the whole display, whatever process a window belongs to: foreign windows and
    // dialogs with a matching name count too. xdotool prints one id to a line, so the line feeds
    // are the number of windows.
    int visibleTitled() const
    {
        const std::string ids = m_display->shell("xdotool search --onlyvisible --name Tovel");
        return static_cast<int>(std::count(ids.begin(), ids.end(), '\n'));
    }
    // A copy that has ended may leave its windows to the server a moment longer.
    void waitUntilNoneShows() const
    {
        EXPECT_TRUE(WaitFor([&] { return visibleTitled() == 0; })) << "a palette is still on the screen";
    }
    // The frame the window manager drew around a window: left, right, top, bottom.
    std::vector<int> frameExtents(const std::string& window) const
    {
        // From "_NET_FRAME_EXTENTS = 1, 1, 20, 5" the words that begin with a digit are kept, and
        // stoi stops at the comma, which gives 1, 1, 20 and 5. The name and the equals sign are
        // skipped.
        std::istringstream values(m_display->shell("xprop -notype -id " + window + " _NET_FRAME_EXTENTS"));
        std::string word;
        std::vector<int> extents;
        while (values >> word) {
            if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0])))
                extents.push_back(std::stoi(word));
        }
        // Without a window manager the property is missing and no number is found. Four zeros then
        // stand for no frame, so callers can add the extents on every desktop.
        return extents.size() == 4 ? extents : std::vector<int> { 0, 0, 0, 0 };
    }
    // Activating a window is a request to the window manager; where there is none, the input focus
    // is set directly. The keys are sent to whatever has the focus, not to a given window, so the
    // focus must have arrived first, which --sync waits for.
    void press(const std::string& window, const std::string& keys) const
    {
        m_display->shell(
            managed() ? "xdotool windowactivate --sync " + window : "xdotool windowfocus --sync " + window);
        m_display->shell("xdotool key --clearmodifiers " + keys);
    }
    // Reads the file of the copy named k731z, whatever m_exe is. Tests that install another name
    // look for their files themselves.
    std::string presetFile() const { return ReadBytes(m_folder.file("k731z.dat")); }

    bool managed() const { return GetParam() != WindowManager::None; }

    std::unique_ptr<XDisplay> m_display;
    TempFolder m_folder;
    std::string m_exe;
};

TEST_P(ProgramTest, ACopyAloneRunsAndSavesItsPresetsOnAltX)
{
    Process program = startShown();
    EXPECT_EQ(visibleTitled(), 1);
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("k731.dat"))); // nothing is written until a change
    press(palette(program), "alt+x");
    EXPECT_EQ(program.wait(), 0);
    const std::string saved = presetFile();
    // The defaults, one value to a line: the palette's place 196,104, the dialog's place 193,115,
    // the layout 0, then the four preset lists, each as a count followed by its entries. Here all
    // four counts are 0, so no entries follow.
    EXPECT_EQ(saved, "196\r\n104\r\n193\r\n115\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_P(ProgramTest, ASecondCopyClosesAtOnceAndTouchesNeitherFile)
{
    // Written with bare LF, while the program saves with CR LF: even a save of the same values
    // would change the bytes and be noticed.
    const std::string presets = "200\n150\n250\n160\n0\n1\nP\n0\n0\n0\n";
    WriteBytes(m_folder.file("k731z.dat"), presets);
    WriteBytes(m_folder.file("k731.dat"), kExchange);
    // The exchange file already has the program's line ends, so a rewrite with equal content would
    // show only in its time.
    const auto before = std::filesystem::last_write_time(m_folder.file("k731.dat"));
    Process first = startShown();
    // Taken while the palette is visible, because the lookup finds visible windows and the palette
    // is minimised below.
    const std::string firstPalette = palette(first);
    for (int round = 0; round < 2; ++round) {
        Process second = start();
        EXPECT_EQ(second.wait(), 0);
        EXPECT_TRUE(first.running());
        // Checked in the first round only: after that the first palette has been minimised, and a
        // search for visible windows need not find it.
        if (round == 0) {
            EXPECT_EQ(visibleTitled(), 1);
        }
        // The first copy is neither activated nor told; the second may meet it minimised too.
        m_display->shell("xdotool windowminimize --sync " + firstPalette);
    }
    EXPECT_EQ(ReadBytes(m_folder.file("k731.dat")), kExchange);
    EXPECT_EQ(std::filesystem::last_write_time(m_folder.file("k731.dat")), before);
    EXPECT_EQ(presetFile(), presets);
    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(presetFile(), "200\r\n150\r\n250\r\n160\r\n0\r\n1\r\nP\r\n0\r\n0\r\n0\r\n")
        << "the copy that ran alone saves on SIGTERM";
}

// Adds nothing to the fixture; it gives the test below a suite of its own, with its own
// instantiation.
class ForeignWindows : public ProgramTest { };

TEST_P(ForeignWindows, OnlyAVisibleUnownedWindowWithTheExactTitleBlocksTheStart)
{
    // A copy of the shared table, so that the cases added here stay in this test.
    std::vector<ForeignCase> cases = kForeignCases;
    // Titles only in a legacy WM_NAME, in each encoding the window system offers.
    cases.insert(cases.end(),
        {
            { "compound_text_only", kTitle, { "compound" }, true },
            { "utf8_wm_name_only", kTitle, { "legacy-utf8" }, true },
            { "string_is_latin1_not_utf8", kTitle, { "string" }, false },
        });
    for (const ForeignCase& foreign : cases) {
        SCOPED_TRACE(foreign.name);
        // One file for each case: a "ready" left by an earlier case would otherwise end the wait
        // before the new window exists.
        const std::string ready = m_folder.file(std::string("ready-") + foreign.name);
        std::vector<std::string> argv = { FOREIGN_WINDOW_PATH, foreign.title };
        argv.insert(argv.end(), foreign.options.begin(), foreign.options.end());
        Process window(argv, m_display->environment(), ready);
        ASSERT_TRUE(WaitFor([&] { return ReadBytes(ready) == "ready\n"; }));
        if (managed() && foreign.blocks) {
            // A window manager shows a window once it has taken it in.
            ASSERT_TRUE(WaitFor([&] { return visibleTitled() == 1; }));
        }
        Process program = start();
        if (foreign.blocks) {
            EXPECT_EQ(program.wait(), 0);
            // A copy that gives way ends without a save, so no preset file appears; one that ran
            // would have made it at its end, as the other branch checks.
            EXPECT_FALSE(std::filesystem::exists(m_folder.file("k731z.dat")));
        } else {
            EXPECT_TRUE(WaitFor([&] { return !shownPalette(program).empty(); }));
            program.signal(SIGTERM);
            EXPECT_EQ(program.wait(), 0);
            EXPECT_TRUE(std::filesystem::exists(m_folder.file("k731z.dat")));
            // Removed so that the next case starts without a preset file and its check for one
            // says something.
            std::filesystem::remove(m_folder.file("k731z.dat"));
        }
    }
}

TEST_P(ProgramTest, ACopyUnderAnotherNameKeepsAPresetFileOfItsOwn)
{
    install("other");
    Process program = startShown();
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("other.dat")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("k731z.dat")));
}

// A preset file takes the executable's name, as the test above shows, so for a copy called k731 it
// would fall on the exchange file. The save at the end must then leave that file as it was.
TEST_P(ProgramTest, UnderTheNameK731TheExchangeFileStaysTheDrawingCommands)
{
    install("k731");
    WriteBytes(m_folder.file("k731.dat"), kExchange);
    Process program = startShown();
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    EXPECT_EQ(ReadBytes(m_folder.file("k731.dat")), kExchange);
}

TEST_P(ProgramTest, PositionsAndLayoutComeBackFromThePresetFile)
{
    // The 1 on the fifth line chooses the layout in which the palette measures 185 by 246; with 0
    // it measures 1054 by 41. The dialog's x of -20 checks that a negative place is kept.
    WriteBytes(m_folder.file("k731z.dat"), "300\r\n200\r\n-20\r\n40\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
    Process program = startShown();
    const std::string geometry = m_display->shell("xwininfo -id " + palette(program));
    EXPECT_NE(geometry.find("Width: 185"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: 246"), std::string::npos) << geometry;
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    // The outer corner goes out and comes back through the window system unchanged.
    EXPECT_EQ(presetFile(), "300\r\n200\r\n-20\r\n40\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_P(ProgramTest, TypingRewritesTheExchangeFile)
{
    Process program = startShown();
    const std::string window = palette(program);
    // The click puts the focus into the offset list, so that ctrl+a selects its text and the typed
    // digits replace it.
    m_display->shell("xdotool mousemove --window " + window + " 100 28 click 1");
    press(window, "ctrl+a");
    m_display->shell("xdotool type --delay 30 12");
    EXPECT_TRUE(WaitFor([&] { return lineOf(ReadBytes(m_folder.file("k731.dat")), 1) == "12"; }));
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

// Each start maps one frame, once: at the stored place, at the size of the
// arranged palette in its frame, and it neither moves nor changes size until
// it closes; closing saves the place it was loaded from, so nothing creeps.
TEST_P(ProgramTest, EveryStartMapsOneFrameOnceAtTheStoredPlaceAndSavesThatPlace)
{
    const std::string presets = "300\r\n200\r\n250\r\n160\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    WriteBytes(m_folder.file("k731z.dat"), presets);
    // Made before the first start, so that no frame is mapped unseen.
    FrameWatch watch(*m_display);
    ASSERT_TRUE(watch.ok());
    const int rounds = Rounds(3, 100);
    int creeps = 0;
    std::vector<int> extents;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Read anew in each round, so that a shift is measured against what this start loaded; a
        // place that creeps a little each time counts in each round.
        const std::string loaded = presetFile();
        Process program = startShown();
        // Has to be read while the window exists. The last round's extents are the ones used for
        // the frames of all rounds below.
        extents = frameExtents(palette(program));
        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(), 0);
        // A window still on the screen could make the next copy close as a second one, and its
        // round would map no frame.
        waitUntilNoneShows();
        creeps += presetFile() != loaded ? 1 : 0;
    }
    // The change counts are final once each frame is gone. With no frames at all the condition
    // holds too; the comparison with rounds below then fails.
    ASSERT_TRUE(WaitFor([&] {
        const auto frames = watch.frames();
        return std::all_of(frames.begin(), frames.end(), [](const auto& frame) { return frame.gone; });
    }));
    const std::vector<FrameWatch::Frame> frames = watch.frames();
    int flashes = 0;
    int misplaced = 0;
    for (const FrameWatch::Frame& frame : frames) {
        flashes += frame.changes > 0 ? 1 : 0;
        // The stored place is the outer corner of the frame, while 1054 by 41 is the palette
        // without it. With extents 1, 1, 20 and 5 the frame must measure 1056 by 66.
        const bool inPlace = frame.x == 300 && frame.y == 200 && frame.width == 1054 + extents[0] + extents[1]
            && frame.height == 41 + extents[2] + extents[3];
        misplaced += inPlace ? 0 : 1;
        EXPECT_TRUE(inPlace) << frame.id << " mapped at " << frame.x << "," << frame.y << " " << frame.width << "x"
                             << frame.height;
    }
    EXPECT_EQ(static_cast<int>(frames.size()), rounds) << "frames mapped, one for each start";
    EXPECT_EQ(flashes, 0) << "frames that moved or changed size while mapped";
    EXPECT_EQ(creeps, 0) << "rounds that saved another place than they loaded";
    EXPECT_EQ(presetFile(), presets);
    const std::string starts = " in " + std::to_string(rounds) + " starts";
    ReportRow(Name(GetParam()), "frames mapped", std::to_string(frames.size()) + starts);
    ReportRow(Name(GetParam()), "flashes (a mapped frame moved or resized)", std::to_string(flashes) + starts);
    ReportRow(Name(GetParam()), "frames mapped elsewhere than stored", std::to_string(misplaced) + starts);
    ReportRow(Name(GetParam()), "creep (saved place differs from loaded)",
        std::to_string(creeps) + " in " + std::to_string(rounds) + " start/close rounds");
}

// Copies started at once: exactly one runs, the others close cleanly without
// mapping a window or writing either file.
TEST_P(ProgramTest, CopiesStartedAtOnceLeaveExactlyOneRunningAndTheOthersTouchNothing)
{
    const std::string presets = "1\n2\n3\n4\n0\n0\n0\n0\n0\n";
    WriteBytes(m_folder.file("k731z.dat"), presets);
    WriteBytes(m_folder.file("k731.dat"), kExchange);
    const auto presetTime = std::filesystem::last_write_time(m_folder.file("k731z.dat"));
    const auto exchangeTime = std::filesystem::last_write_time(m_folder.file("k731.dat"));
    // The names in the folder, so that a file a losing copy leaves behind shows as well.
    const std::string folder = ListFolder(m_folder.path());
    FrameWatch watch(*m_display);
    ASSERT_TRUE(watch.ok());
    const int rounds = Rounds(2, 50);
    for (const int count : { 2, 5, 20 }) {
        SCOPED_TRACE(std::to_string(count) + " copies");
        int exactlyOne = 0;
        int loserFrames = 0;
        int writes = 0;
        int unclean = 0;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // The watch goes on listing frames that are gone, so each round counts from where the
            // last one ended.
            const std::size_t framesBefore = watch.frames().size();
            std::vector<Process> copies;
            for (int i = 0; i < count; ++i)
                copies.push_back(start());
            // The pointers lead into copies and hold only as long as that vector is neither
            // changed nor cleared.
            const auto survivors = [&] {
                std::vector<Process*> running;
                for (Process& copy : copies) {
                    if (copy.running())
                        running.push_back(&copy);
                }
                return running;
            };
            EXPECT_TRUE(WaitFor(
                [&] {
                    const auto running = survivors();
                    return running.size() == 1 && !shownPalette(*running.front()).empty();
                },
                30s))
                << survivors().size() << " copies run";
            // Settle: the copy that runs must stay the only one, and alone on the screen.
            std::this_thread::sleep_for(200ms);
            // Asked again after the pause, since the wait above ends at the first moment that
            // fits.
            const auto running = survivors();
            exactlyOne += running.size() == 1 && visibleTitled() == 1 ? 1 : 0;
            // New frames in this round less the copies still running. With 5 copies, one survivor
            // and one new frame this is 0; a loser that showed a window even briefly makes it 1.
            loserFrames += static_cast<int>(watch.frames().size() - framesBefore) - static_cast<int>(running.size());
            for (Process& copy : copies) {
                // The survivor is left out, as it has no exit status yet; a loser must have ended
                // with 0.
                if (!copy.running())
                    unclean += copy.wait() == 0 ? 0 : 1;
            }
            const bool untouched = ReadBytes(m_folder.file("k731z.dat")) == presets
                && ReadBytes(m_folder.file("k731.dat")) == kExchange
                && std::filesystem::last_write_time(m_folder.file("k731z.dat")) == presetTime
                && std::filesystem::last_write_time(m_folder.file("k731.dat")) == exchangeTime
                && ListFolder(m_folder.path()) == folder;
            writes += untouched ? 0 : 1;
            // The copy that ran ends without saving, so that every round starts alike.
            for (Process* survivor : running)
                survivor->signal(SIGKILL);
            // From here on the pointers in running lead nowhere.
            copies.clear();
            // Without this wait a window from this round could turn away the copies of the next
            // one.
            waitUntilNoneShows();
        }
        EXPECT_EQ(exactlyOne, rounds) << "rounds with exactly one copy running";
        EXPECT_EQ(loserFrames, 0) << "windows mapped by copies that closed";
        EXPECT_EQ(writes, 0) << "rounds in which a file changed";
        EXPECT_EQ(unclean, 0) << "copies that closed otherwise than cleanly";
        const std::string row = std::to_string(count) + " copies at once";
        const std::string of = " in " + std::to_string(rounds) + " rounds";
        ReportRow(Name(GetParam()), row + ": exactly one running", std::to_string(exactlyOne) + of);
        ReportRow(Name(GetParam()), row + ": windows mapped by losers", std::to_string(loserFrames) + of);
        ReportRow(Name(GetParam()), row + ": rounds with a file written", std::to_string(writes) + of);
    }
}

// The dialog is a new window at each showing; every one maps at the stored
// place and stays there, and the place saved at the end is the one loaded.
TEST_P(ProgramTest, TheDialogOpensAtItsStoredPlaceEveryTimeAndThatPlaceIsSaved)
{
    const std::string presets = "300\r\n200\r\n250\r\n160\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    WriteBytes(m_folder.file("k731z.dat"), presets);
    Process program = startShown();
    const std::string window = palette(program);
    // Made once the palette is on the screen, so the frames it sees are the dialog's, one for each
    // showing.
    FrameWatch watch(*m_display);
    ASSERT_TRUE(watch.ok());
    const int showings = 3;
    for (int showing = 0; showing < showings; ++showing) {
        const std::string dialog = openDialog(program, window);
        press(dialog, "Escape");
        ASSERT_TRUE(WaitFor([&] { return shownDialog(program, window).empty(); }));
    }
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    EXPECT_EQ(presetFile(), presets);
    const std::vector<FrameWatch::Frame> frames = watch.frames();
    EXPECT_EQ(static_cast<int>(frames.size()), showings);
    for (const FrameWatch::Frame& frame : frames) {
        // 250 and 160 are the third and fourth lines of the preset file, the dialog's place.
        EXPECT_EQ(frame.x, 250) << frame.id;
        EXPECT_EQ(frame.y, 160) << frame.id;
        EXPECT_EQ(frame.changes, 0) << frame.id;
    }
}

// The icons of one window, as _NET_WM_ICON carries them: each a width, a
// height and its pixels.
struct Icon {
    // The width alone; the icons are taken to be square and the height is not kept.
    std::size_t size = 0;
    std::vector<unsigned long> pixels;
};

// Takes the numbers after the equals sign, divided by commas. Text without an equals sign, as
// xprop prints for a missing property, is parsed from its start, and stoul throws on it.
std::vector<Icon> IconsOf(const std::string& property)
{
    std::istringstream values(property.substr(property.find('=') + 1));
    std::vector<unsigned long> numbers;
    for (std::string value; std::getline(values, value, ',');)
        numbers.push_back(std::stoul(value));
    std::vector<Icon> icons;
    for (std::size_t at = 0; at + 2 <= numbers.size();) {
        Icon icon { numbers[at], {} };
        at += 2;
        // Never reads past the end: an icon cut short gets the pixels that are left, and the
        // caller's check of the pixel count finds it. A whole icon of 16 takes 256 numbers after
        // its two of size, so the next one begins at 258.
        const std::size_t count = std::min(icon.size * icon.size, numbers.size() - at);
        icon.pixels.assign(numbers.begin() + static_cast<std::ptrdiff_t>(at),
            numbers.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
        icons.push_back(icon);
    }
    return icons;
}

// The program's own icons, as the window system carries them for a task bar:
// each window's design at 16 pixels, and at 32, 48 and 64 with every pixel
// a square of two, three and four, so that they stay sharp.
TEST_P(ProgramTest, BothWindowsCarryTheirOwnIconsAtFourSizes)
{
    Process program = startShown();
    const std::string window = palette(program);
    const std::string dialog = openDialog(program, window);
    const auto icons = [&](const std::string& id) {
        // The format 32c makes xprop print plain numbers; by default it draws this property as a
        // picture.
        return IconsOf(m_display->shell("xprop -notype -id " + id + " 32c _NET_WM_ICON"));
    };
    const std::vector<Icon> paletteIcons = icons(window);
    const std::vector<Icon> dialogIcons = icons(dialog);
    for (const std::vector<Icon>& found : { paletteIcons, dialogIcons }) {
        ASSERT_EQ(found.size(), 4u);
        const Icon& design = found[0];
        for (std::size_t scale = 1; scale <= 4; ++scale) {
            const Icon& icon = found[scale - 1];
            ASSERT_EQ(icon.size, 16 * scale);
            ASSERT_EQ(icon.pixels.size(), icon.size * icon.size);
            for (std::size_t y = 0; y < icon.size; ++y) {
                // Whole-number division maps each square of pixels back to one pixel of the
                // design. At scale 3 the pixel x 47, y 5 belongs to column 15, row 1, which is
                // index 31 of the 16 by 16 design.
                for (std::size_t x = 0; x < icon.size; ++x)
                    ASSERT_EQ(icon.pixels[y * icon.size + x], design.pixels[y / scale * 16 + x / scale])
                        << scale * 16 << " pixels, at " << x << "," << y;
            }
        }
    }
    EXPECT_NE(paletteIcons[0].pixels, dialogIcons[0].pixels) << "each window has an icon of its own";
    press(dialog, "Escape");
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

TEST_P(ProgramTest, TheDrawingCommandOnlyEverReadsAWholeFile)
{
    Process program = startShown();
    const std::string window = palette(program);
    m_display->shell("xdotool mousemove --window " + window + " 100 28 click 1");
    // Shared between this thread, which types, and the reader, hence atomic.
    std::atomic<bool> typing = true;
    std::atomic<int> reads = 0;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (typing) {
            const std::string bytes = ReadBytes(m_folder.file("k731.dat"));
            ++reads;
            // A whole file begins with the first 25 bytes of the header and has six line feeds. An
            // empty read is not counted as torn, since the exchange file does not exist before the
            // first change.
            if (!bytes.empty()
                && (bytes.rfind(kExchange.substr(0, 25), 0) != 0 || std::count(bytes.begin(), bytes.end(), '\n') != 6))
                ++torn;
        }
    });
    // A long run of keys, so that the file is rewritten many times while the reader is at work.
    const std::string keys(1000, '5');
    m_display->shell("xdotool type --delay 1 " + keys);
    EXPECT_TRUE(WaitFor([&] { return lineOf(ReadBytes(m_folder.file("k731.dat")), 1).size() >= 1000; }, 30s));
    // Has to come before the join, as the reader loops until it sees this.
    typing = false;
    reader.join();
    // Zero torn reads mean little unless the reader really read often.
    EXPECT_GT(reads, 100);
    EXPECT_EQ(torn, 0);
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

// A suite of its own, so that it can be run without the case that has no window manager: stacking
// order and window states are kept by one.
class WithWindowManager : public ProgramTest { };

TEST_P(WithWindowManager, TheDialogLiesAboveThePaletteWhichReturnsOnTopAfterwards)
{
    Process program = startShown();
    const std::string window = palette(program);
    // Asked through WaitFor, because the window manager changes the state some time after the
    // program asks for it.
    const auto above
        = [&] { return m_display->shell("xprop -id " + window + " _NET_WM_STATE").find("ABOVE") != std::string::npos; };
    EXPECT_TRUE(WaitFor(above));
    const std::string dialog = openDialog(program, window);
    EXPECT_TRUE(WaitFor([&] { return !above(); }));
    const std::string stacking = m_display->shell("xprop -root _NET_CLIENT_LIST_STACKING");
    // xdotool gives ids in decimal and xprop in hexadecimal: 16777223 becomes 0x1000007.
    const auto hex = [](const std::string& id) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%lx", std::stoul(id));
        return std::string(text);
    };
    // The property lists windows from the bottom to the top, so the lower window stands earlier in
    // the text.
    EXPECT_LT(stacking.find(hex(window)), stacking.find(hex(dialog))) << stacking;
    press(dialog, "Escape");
    EXPECT_TRUE(WaitFor([&] { return shownDialog(program, window).empty(); }));
    EXPECT_TRUE(WaitFor(above));
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

// Centres of controls in the dialog's client area, as the classic style lays
// out its tab pages; a unit group fills its left column first.
struct DialogPoint {
    int x;
    int y;
};
constexpr DialogPoint kXField { 262, 59 };
constexpr DialogPoint kYField { 262, 147 };
constexpr DialogPoint kXPaperMm { 200, 112 };
constexpr DialogPoint kAddButton { 194, 238 };
constexpr DialogPoint kDivisionField { 266, 59 };
constexpr DialogPoint kOkButton { 52, 268 };
// The palette's first and fourth lists, in its client area (horizontal layout).
constexpr DialogPoint kOffsetList { 100, 26 };
constexpr DialogPoint kDivisionList { 640, 26 };

TEST_P(WithWindowManager, PresetsAddedInTheDialogAreOfferedAndSurviveARestart)
{
    std::string exchange;
    {
        Process program = startShown();
        const std::string window = palette(program);
        const std::string dialog = openDialog(program, window);
        const auto clickAt = [&](const std::string& target, DialogPoint point) {
            m_display->shell("xdotool mousemove --window " + target + " " + std::to_string(point.x) + " "
                + std::to_string(point.y) + " click 1");
        };
        const auto typeAt = [&](DialogPoint point, const std::string& text) {
            clickAt(dialog, point);
            // Selecting first makes the typed text replace what the field held.
            m_display->shell("xdotool key ctrl+a type --delay 20 " + text);
        };
        press(dialog, "alt+1");
        typeAt(kXField, "10");
        // Gives X its unit; Y is left without one, which is why the preset ends in a plain 20.
        clickAt(dialog, kXPaperMm);
        typeAt(kYField, "20");
        clickAt(dialog, kAddButton);
        press(dialog, "alt+3");
        typeAt(kDivisionField, "7");
        clickAt(dialog, kAddButton);
        clickAt(dialog, kOkButton);
        ASSERT_TRUE(WaitFor([&] { return shownDialog(program, window).empty(); }));

        clickAt(window, kOffsetList);
        m_display->shell("xdotool key Down Down");
        EXPECT_TRUE(WaitFor([&] {
            // The escape \xA1 ends at the m, which is no hexadecimal digit, so bytes and letters
            // can share one literal.
            return lineOf(ReadBytes(m_folder.file("k731.dat")), 1) == "10\x90\x7D\x90\xA1mm,20";
        })) << testing::PrintToString(ReadBytes(m_folder.file("k731.dat")));
        m_display->shell("xdotool windowmove --sync " + window + " 120 300");
        press(window, "alt+x");
        EXPECT_EQ(program.wait(), 0);
    }
    const std::string saved = presetFile();
    // The four lists in the file: one entry in the first, none in the second, the single entry 7
    // in the third, none in the fourth.
    EXPECT_NE(saved.find("\r\n1\r\n10\x90\x7D\x90\xA1mm,20\r\n0\r\n1\r\n7\r\n0\r\n"), std::string::npos)
        << testing::PrintToString(saved);
    // The new place is not compared exactly; it only has to differ from the default x of 196.
    EXPECT_NE(lineOf(saved, 0), "196") << "the palette was moved";

    Process again = startShown();
    const std::string window = palette(again);
    m_display->shell("xdotool mousemove --window " + window + " " + std::to_string(kDivisionList.x) + " "
        + std::to_string(kDivisionList.y) + " click 1 key Down Down");
    EXPECT_TRUE(WaitFor([&] { return lineOf(ReadBytes(m_folder.file("k731.dat")), 4) == "7"; }));
    again.signal(SIGTERM);
    EXPECT_EQ(again.wait(), 0);
    // The second run moves nothing and adds nothing, so its save has to give the same bytes.
    EXPECT_EQ(presetFile(), saved);
}

const auto kDesktops = testing::Values(WindowManager::None, WindowManager::Openbox, WindowManager::IceWM);
// Names each case after its window manager; the name becomes the last part of the test's full
// name.
const auto kDesktopName = [](const testing::TestParamInfo<WindowManager>& row) { return Name(row.param); };

INSTANTIATE_TEST_SUITE_P(Desktop, ProgramTest, kDesktops, kDesktopName);
INSTANTIATE_TEST_SUITE_P(
    Desktop, WithWindowManager, testing::Values(WindowManager::Openbox, WindowManager::IceWM), kDesktopName);
INSTANTIATE_TEST_SUITE_P(Desktop, ForeignWindows, kDesktops, kDesktopName);

} // namespace
