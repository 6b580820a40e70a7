// The windows' places as the built program keeps them, read from outside:
// the outer corners of both frames, stored, shown and saved again, under
// window managers of several families and at the toolkit's scales, and the
// reach of a place on the monitors that the desktop has.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "DesktopFrame.h"
#include "ProgramRun.h"
#include "Require.h"
#include "RowName.h"
#include "TempFolder.h"
#include "TestTexts.h"

namespace {

// How the toolkit is asked to scale: by the user (QT_SCALE_FACTOR), or by
// the desktop's text size alone (Xft.dpi in the root's resources), which
// leaves the forms at their designed sizes: the factor they are drawn at.
struct Scale {
    const char* name;
    std::vector<std::string> environment;
    int dpi;
    double factor;
};

const Scale kScale1 { "1", { "QT_SCALE_FACTOR=1" }, 0, 1 };
const Scale kScale15 { "1_5", { "QT_SCALE_FACTOR=1.5" }, 0, 1.5 };
const Scale kScale2 { "2", { "QT_SCALE_FACTOR=2" }, 0, 2 };
const Scale kDpi96 { "dpi96", {}, 96, 1 };
const Scale kDpi144 { "dpi144", {}, 144, 1 };
const Scale kDpi192 { "dpi192", {}, 192, 1 };
// The upright palette's client area as designed.
constexpr int kPaletteWidth = 185;
constexpr int kPaletteHeight = 246;

const std::vector<WindowManager> kDesktops = { WindowManager::None, WindowManager::Openbox, WindowManager::IceWM,
    WindowManager::Xfwm4, WindowManager::Metacity, WindowManager::Fluxbox, WindowManager::Dwm };

struct Corner {
    int x;
    int y;
};

// The preset file with both places and the upright palette, which fits on
// every screen here at every scale.
std::string presetsWith(Corner palette, Corner dialog)
{
    return std::to_string(palette.x) + "\r\n" + std::to_string(palette.y) + "\r\n" + std::to_string(dialog.x) + "\r\n"
        + std::to_string(dialog.y) + "\r\n1\r\n0\r\n0\r\n0\r\n0\r\n";
}

// The first four lines of a preset file: the two places.
std::string placesOf(const std::string& presets)
{
    std::size_t end = 0;
    for (int line = 0; line < 4 && end != std::string::npos; ++line)
        end = presets.find("\r\n", end == 0 ? 0 : end + 2);
    return presets.substr(0, end);
}

class DesktopPlaces {
public:
    explicit DesktopPlaces(WindowManager desktop)
        : m_desktop(desktop)
        , m_display(desktop)
    {
        std::filesystem::copy_file(K731Z_PATH, m_folder.file("k731z"));
    }

    bool ok() const { return m_display.ok(); }
    const XDisplay& display() const { return m_display; }
    std::string presetFile() const { return ReadBytes(m_folder.file("k731z.dat")); }
    void writePresets(const std::string& presets) const { WriteBytes(m_folder.file("k731z.dat"), presets); }

    // The text size a desktop sets for the screen, in the root's resources.
    void setDpi(int dpi) const
    {
        if (dpi != 0)
            m_display.shell(
                "xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER 'Xft.dpi:\t" + std::to_string(dpi) + "\n'");
    }

    void start(const std::vector<std::string>& environment)
    {
        std::vector<std::string> variables = m_display.environment();
        variables.insert(variables.end(), environment.begin(), environment.end());
        m_program = Process({ m_folder.file("k731z") }, variables);
        m_palette = Require(shownWindow(), "the palette on the screen");
    }

    // The frame once it stands where expected, or as it stood last.
    std::optional<DesktopFrame> frameAt(const std::string& window, Corner expected) const
    {
        std::optional<DesktopFrame> frame;
        WaitFor(
            [&] {
                frame = ReadDesktopFrame(m_display, window);
                return frame && frame->x == expected.x && frame->y == expected.y;
            },
            5s);
        return frame;
    }
    // The frame once it has stood still for a moment.
    std::optional<DesktopFrame> settledFrame(const std::string& window) const
    {
        std::optional<DesktopFrame> last;
        std::optional<DesktopFrame> frame;
        WaitFor(
            [&] {
                last = frame;
                frame = ReadDesktopFrame(m_display, window);
                return frame && last && frame->x == last->x && frame->y == last->y;
            },
            5s);
        return frame;
    }

    const std::string& palette() const { return m_palette; }
    std::string openDialog() const
    {
        press(m_palette, "alt+s");
        return Require(shownWindow(m_palette), "the settings dialog on the screen");
    }
    void pressKeys(const std::string& window, const std::string& keys) const { press(window, keys); }
    void closeDialog(const std::string& dialog, const std::string& key) const
    {
        press(dialog, key);
        EXPECT_TRUE(WaitFor([&] {
            return VisibleWindow(m_display, m_program.pid(), texts::kTitle, m_palette).empty();
        })) << "the dialog stays after "
            << key;
    }
    void closePalette()
    {
        press(m_palette, "alt+x");
        EXPECT_EQ(m_program.wait(), 0);
    }

private:
    std::string shownWindow(const std::string& except = std::string()) const
    {
        std::string window;
        WaitFor([&] {
            window = VisibleWindow(m_display, m_program.pid(), texts::kTitle, except);
            return !window.empty();
        });
        return window;
    }
    // Gives the window the input focus, as a click on it would, and presses
    // the keys there. dwm takes no activation requests.
    void press(const std::string& window, const std::string& keys) const
    {
        const bool activates = m_desktop != WindowManager::None && m_desktop != WindowManager::Dwm;
        m_display.shell(activates ? "xdotool windowactivate --sync " + window : "xdotool windowfocus --sync " + window);
        m_display.shell("xdotool key --clearmodifiers " + keys);
    }

    WindowManager m_desktop;
    XDisplay m_display;
    TempFolder m_folder;
    Process m_program;
    std::string m_palette;
};

struct RoundTripRow {
    std::string name;
    WindowManager desktop;
    Scale scale;
};

// Every window manager at the user's scale 1, and each other scale under a
// window manager of its own; make soak runs every one at every scale.
std::vector<RoundTripRow> roundTripRows()
{
    std::vector<RoundTripRow> rows;
    const auto add = [&](WindowManager desktop, const Scale& scale) {
        rows.push_back({ Name(desktop) + "_" + scale.name, desktop, scale });
    };
    if (Rounds(0, 1) == 1) {
        for (WindowManager desktop : kDesktops) {
            for (const Scale& scale : { kScale1, kScale15, kScale2, kDpi96, kDpi144, kDpi192 })
                add(desktop, scale);
        }
        return rows;
    }
    for (WindowManager desktop : kDesktops)
        add(desktop, kScale1);
    add(WindowManager::IceWM, kScale15);
    add(WindowManager::Fluxbox, kScale2);
    add(WindowManager::Metacity, kDpi144);
    add(WindowManager::Xfwm4, kDpi192);
    add(WindowManager::Dwm, kDpi96);
    add(WindowManager::None, kScale2);
    return rows;
}

class PlacesRoundTrip : public testing::TestWithParam<RoundTripRow> { };

// Each round starts the program with both places stored, opens and closes
// the dialog twice (Alt+S, Escape; Alt+S, Enter) and closes the palette
// (Alt+X): each frame shows with its corner on the stored pixel, at every
// showing, and the places saved are the places loaded.
TEST_P(PlacesRoundTrip, BothWindowsShowAtTheirStoredPlacesAndSaveThemUnchanged)
{
    const RoundTripRow& row = GetParam();
    DesktopPlaces desktop(row.desktop);
    ASSERT_TRUE(desktop.ok()) << "no display";
    desktop.setDpi(row.scale.dpi);
    const Corner palette { 123, 77 };
    const Corner dialog { 345, 211 };
    const std::string presets = presetsWith(palette, dialog);
    desktop.writePresets(presets);
    const int rounds = Rounds(3, 50);
    int paletteOff = 0;
    int dialogOff = 0;
    int drifted = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        desktop.start(row.scale.environment);
        const auto shown = desktop.frameAt(desktop.palette(), palette);
        paletteOff += CornerText(shown) == CornerText(palette.x, palette.y) ? 0 : 1;
        EXPECT_EQ(CornerText(shown), CornerText(palette.x, palette.y)) << "the palette's frame";
        // Scaled by the user, a size may round either way.
        if (shown) {
            EXPECT_NEAR(shown->clientWidth, kPaletteWidth * row.scale.factor, row.scale.factor == 1 ? 0 : 1);
            EXPECT_NEAR(shown->clientHeight, kPaletteHeight * row.scale.factor, row.scale.factor == 1 ? 0 : 1);
        }
        for (const char* key : { "Escape", "Return" }) {
            const std::string window = desktop.openDialog();
            const auto dialogShown = desktop.frameAt(window, dialog);
            dialogOff += CornerText(dialogShown) == CornerText(dialog.x, dialog.y) ? 0 : 1;
            EXPECT_EQ(CornerText(dialogShown), CornerText(dialog.x, dialog.y))
                << "the dialog's frame, closed by " << key;
            desktop.closeDialog(window, key);
        }
        desktop.closePalette();
        const std::string saved = desktop.presetFile();
        drifted += placesOf(saved) == placesOf(presets) ? 0 : 1;
        EXPECT_EQ(placesOf(saved), placesOf(presets));
        desktop.writePresets(presets);
    }
    const std::string desktopName = Name(row.desktop) + ", scale " + row.scale.name;
    const std::string of = " in " + std::to_string(rounds) + " rounds";
    ReportRow(desktopName, "palette shown off its stored place", std::to_string(paletteOff) + of);
    ReportRow(desktopName, "dialog shown off its stored place",
        std::to_string(dialogOff) + " in " + std::to_string(2 * rounds) + " showings");
    ReportRow(desktopName, "saved places differing from the loaded", std::to_string(drifted) + of);
}

INSTANTIATE_TEST_SUITE_P(Desktop, PlacesRoundTrip, testing::ValuesIn(roundTripRows()), RowName());

// The places a run saves at one scale are where the next run, at another,
// shows the frames.
TEST(PlacesAcrossScales, AChangeOfScaleBetweenRunsKeepsBothPlaces)
{
    DesktopPlaces desktop(WindowManager::IceWM);
    ASSERT_TRUE(desktop.ok()) << "no display";
    const Corner palette { 211, 133 };
    const Corner dialog { 401, 97 };
    const std::string presets = presetsWith(palette, dialog);
    desktop.writePresets(presets);
    for (const Scale& scale : { kScale1, kScale2, kScale15 }) {
        SCOPED_TRACE(std::string("scale ") + scale.name);
        desktop.start(scale.environment);
        EXPECT_EQ(CornerText(desktop.frameAt(desktop.palette(), palette)), CornerText(palette.x, palette.y));
        const std::string window = desktop.openDialog();
        EXPECT_EQ(CornerText(desktop.frameAt(window, dialog)), CornerText(dialog.x, dialog.y));
        desktop.closeDialog(window, "Escape");
        desktop.closePalette();
        EXPECT_EQ(placesOf(desktop.presetFile()), placesOf(presets));
    }
}

// The toolkit resizes the shown palette at its own idea of the place when
// the dialog's OK turns it; at a fractional scale, inside a frame, that idea
// is a pixel off. Openbox leaves the palette, wider than the screen now,
// where it stands.
TEST(PlacesAcrossScales, ThePaletteTurnedInTheDialogKeepsItsPlace)
{
    DesktopPlaces desktop(WindowManager::Openbox);
    ASSERT_TRUE(desktop.ok()) << "no display";
    const Corner palette { 101, 77 };
    const Corner dialog { 301, 203 };
    desktop.writePresets(presetsWith(palette, dialog));
    desktop.start(kScale15.environment);
    const auto upright = desktop.frameAt(desktop.palette(), palette);
    ASSERT_TRUE(upright);
    const std::string window = desktop.openDialog();
    // The general tab, its orientation group, and the horizontal palette.
    desktop.pressKeys(window, "alt+0 Tab Left");
    desktop.closeDialog(window, "Return");
    std::optional<DesktopFrame> turned;
    EXPECT_TRUE(WaitFor([&] {
        turned = desktop.settledFrame(desktop.palette());
        return turned && turned->clientWidth > upright->clientWidth;
    })) << "the palette did not turn";
    EXPECT_EQ(CornerText(turned), CornerText(palette.x, palette.y));
    desktop.closePalette();
    EXPECT_EQ(desktop.presetFile().substr(0, placesOf(presetsWith(palette, dialog)).size() + 5),
        placesOf(presetsWith(palette, dialog)) + "\r\n0\r\n");
}

// Where a frame is to show: at its stored corner, or, out of reach, where
// the work area's bottom and the frame's size put it.
using Expected = std::function<Corner(Corner stored, const DesktopFrame& frame, int areaBottom)>;
const Expected kStays = [](Corner stored, const DesktopFrame&, int) { return stored; };
const Expected kAtTheLeftMonitorsRightEdge = [](Corner stored, const DesktopFrame& frame, int) {
    return Corner { 640 - frame.width, stored.y };
};
const Expected kInTheRightMonitorsLowerRight = [](Corner, const DesktopFrame& frame, int bottom) {
    return Corner { 1280 - frame.width, bottom - frame.height };
};
const Expected kInTheLeftMonitorsLowerLeft = [](Corner, const DesktopFrame& frame, int bottom) {
    return Corner { 0, bottom - frame.height };
};

// Two monitors side by side, as RandR names them, on a screen 1280 wide,
// or the left one alone.
struct MonitorCase {
    std::string name;
    bool rightMonitor;
    Corner palette;
    Expected paletteAt;
    Corner dialog;
    Expected dialogAt;
};

class PlacesOnMonitors : public testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<DesktopPlaces>(GetParam());
        ASSERT_TRUE(m_desktop->ok()) << "no display";
        m_desktop->display().shell("xrandr --setmonitor left 640/169x1024/270+0+0 screen");
    }

    void useMonitors(bool rightMonitor) const
    {
        m_desktop->display().shell(
            rightMonitor ? "xrandr --setmonitor right 640/169x1024/270+640+0 none" : "xrandr --delmonitor right");
        const std::string monitors = m_desktop->display().shell("xrandr --listmonitors");
        ASSERT_EQ(monitors.find(" left ") != std::string::npos, true) << monitors;
        ASSERT_EQ(monitors.find(" right ") != std::string::npos, rightMonitor) << monitors;
    }

    // The bottom of what the window manager leaves of the screen to windows.
    int workAreaBottom() const
    {
        std::istringstream words(m_desktop->display().shell("xprop -notype -root _NET_WORKAREA"));
        std::string word;
        std::vector<int> values;
        while (words >> word) {
            if (std::isdigit(static_cast<unsigned char>(word[0])))
                values.push_back(std::stoi(word));
        }
        return values.size() >= 4 ? values[1] + values[3] : 1024;
    }

    std::unique_ptr<DesktopPlaces> m_desktop;
};

// A frame whose title bar (its top where it has none) shows on a monitor
// stays where it is stored, at negative places too; one that would show on
// no monitor, as on one unplugged since, or far outside every monitor, is
// brought wholly inside the work area nearest to it by the smallest move,
// and that place is saved. The dialog is brought in at its showing alike.
TEST_P(PlacesOnMonitors, AFrameOutOfReachIsBroughtInsideTheNearestMonitor)
{
    const std::vector<MonitorCase> cases = {
        { "on_the_right_monitor", true, { 700, 100 }, kStays, { 900, 300 }, kStays },
        { "right_monitor_gone", false, { 700, 100 }, kAtTheLeftMonitorsRightEdge, { 900, 300 },
            kAtTheLeftMonitorsRightEdge },
        { "negative_on_the_left_monitor", false, { -20, 40 }, kStays, { -30, 60 }, kStays },
        { "far_outside_every_monitor", true, { 5000, 5000 }, kInTheRightMonitorsLowerRight, { -4000, 3000 },
            kInTheLeftMonitorsLowerLeft },
    };
    for (const MonitorCase& row : cases) {
        SCOPED_TRACE(row.name);
        useMonitors(row.rightMonitor);
        const int bottom = workAreaBottom();
        m_desktop->writePresets(presetsWith(row.palette, row.dialog));
        m_desktop->start({});
        const auto palette = m_desktop->settledFrame(m_desktop->palette());
        ASSERT_TRUE(palette) << "the palette's frame";
        const Corner paletteCorner = row.paletteAt(row.palette, *palette, bottom);
        EXPECT_EQ(CornerText(palette), CornerText(paletteCorner.x, paletteCorner.y)) << "the palette";
        const std::string window = m_desktop->openDialog();
        const auto dialog = m_desktop->settledFrame(window);
        ASSERT_TRUE(dialog) << "the dialog's frame";
        const Corner dialogCorner = row.dialogAt(row.dialog, *dialog, bottom);
        EXPECT_EQ(CornerText(dialog), CornerText(dialogCorner.x, dialogCorner.y)) << "the dialog";
        m_desktop->closeDialog(window, "Escape");
        m_desktop->closePalette();
        EXPECT_EQ(placesOf(m_desktop->presetFile()), placesOf(presetsWith(paletteCorner, dialogCorner)));
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, PlacesOnMonitors, testing::Values(WindowManager::None, WindowManager::IceWM),
    [](const testing::TestParamInfo<WindowManager>& row) { return Name(row.param); });

} // namespace
