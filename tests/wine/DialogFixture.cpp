#include "DialogFixture.h"

#include "Require.h"
#include "TestTexts.h"

namespace {

// The dialog's window class, which tells it from the other windows of the title.
constexpr char kDialogClass[] = "K731zSettings";
// A point of the palette's client area where a click does nothing: the
// first panel's header, in either orientation.
struct Spot {
    int x;
    int y;
};
constexpr Spot kPaletteSpot { 5, 5 };

} // namespace

using namespace form2;

const ListTab kOffsetTab
    = { "offset", 1, ListBox(1), Edit(1), 2, Edit(2), 3, Button(3), Button(4), Button(5), Button(6), Button(7) };
const ListTab kSizeTab
    = { "size", 2, ListBox(2), Edit(3), 4, Edit(4), 5, Button(8), Button(9), Button(10), Button(11), Button(12) };
const ListTab kDivisionTab
    = { "division", 3, ListBox(3), Edit(5), 0, 0, 0, Button(13), Button(14), Button(15), Button(16), Button(17) };
const ListTab kChamferTab
    = { "chamfer", 4, ListBox(4), Edit(6), 6, Edit(7), 7, Button(18), Button(19), Button(20), Button(21), Button(22) };

std::string PresetBytes(
    int screenType, const std::vector<std::vector<std::string>>& lists, int dialogLeft, int dialogTop)
{
    return PresetFileBytes(100, 600, dialogLeft, dialogTop, screenType, lists);
}

std::string ExchangeBytes(const std::vector<std::string>& values)
{
    std::string bytes = texts::kHeader + "\r\n";
    for (const std::string& value : values)
        bytes += value + "\r\n";
    return bytes;
}

// The characters beyond ASCII that the tests type, on keys of their own
// before the program starts. xdotool would map a spare key to each as it
// types it, which Wine takes in only after a while, now and then too late.
void DialogFixture::startPalette(const std::string& presets, const std::string& exchange)
{
    display().shell("xmodmap -e 'keycode 120 = 0x100ff11' -e 'keycode 132 = 0x100ff12' -e 'keycode 149 = 0x100ff59'"
                    " -e 'keycode 103 = EuroSign'");
    WinePalette::startPalette(presets, exchange.empty() ? std::nullopt : std::optional<std::string>(exchange));
    // Both forms are owned by the program's application window.
    const Hwnd application = probe().info(m_palette).owner;
    for (const Hwnd& dialog : probe().find(texts::kTitleCp932, kDialogClass)) {
        if (probe().info(dialog).owner == application)
            m_dialog = dialog;
    }
    ASSERT_FALSE(m_dialog.empty()) << "the settings dialog, made hidden at start";
}

// Wine asks the X server to map a window after Windows has shown it: a
// click sent before then would reach what lies below.
void DialogFixture::openSettings()
{
    keys("alt+s");
    ASSERT_TRUE(WaitFor([&] { return probe().info(m_dialog).visible && probe().active(m_dialog) == m_dialog; }, 5s))
        << "the dialog did not open";
    const std::string shown = "xwininfo -id " + probe().xWindow(m_dialog) + " | grep -c IsViewable";
    ASSERT_TRUE(WaitFor([&] { return display().shell(shown) == "1\n"; }, 5s)) << "the dialog is not on the display";
}

// The palette active again is the program's part, and with it the X input
// focus, which Wine sets with a time that it reckons from its own clock: the
// X server ignores it when that lies ahead of its own, and the focus goes
// to the root (or to the window manager's own window), where Wine may then
// take the program for inactive. The X focus is then given to the palette
// as the harness gives it at start, or, when Wine has let go of the
// activation (on a busy machine, also before the palette was seen active),
// a click on the palette brings both back, as a user's would.
testing::AssertionResult DialogFixture::settingsClosed()
{
    const auto hidden = [&] { return !probe().info(m_dialog).visible && probe().info(m_palette).enabled; };
    const auto closed = [&] { return hidden() && probe().active(m_palette) == m_palette; };
    WaitFor(closed, 5s);
    const std::string palette = hidden() ? probe().xWindow(m_palette) : std::string();
    const auto focused = [&] { return display().shell("xdotool getwindowfocus") == palette + "\n" && closed(); };
    if (!palette.empty() && !WaitFor(focused, 300ms)) {
        const WindowInfo frame = probe().info(m_palette);
        if (closed())
            focus(m_palette);
        else
            display().shell("xdotool mousemove " + std::to_string(frame.clientX + kPaletteSpot.x) + " "
                + std::to_string(frame.clientY + kPaletteSpot.y) + " click --delay 1 1");
    }
    if (!palette.empty() && WaitFor(focused, 3s))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "dialog visible " << probe().info(m_dialog).visible << ", palette enabled "
                                       << probe().info(m_palette).enabled << ", active " << probe().active(m_palette)
                                       << " (palette " << m_palette << "), X focus "
                                       << display().shell("xdotool getwindowfocus") << " (palette " << palette << ")";
}

void DialogFixture::closePalette()
{
    EXPECT_EQ(closeWithAltX(), 0) << "the palette did not end";
}

std::vector<std::string> DialogFixture::paletteItems(int list)
{
    return probe().list(WinePalette::control(ids::ComboBox(list == 0 ? 1 : list + 2))).items;
}

Hwnd DialogFixture::control(int id)
{
    Hwnd& found = m_controls[id];
    if (found.empty() || found == "0")
        found = probe().child(m_dialog, id);
    return Require(found == "0" ? std::string() : found, "the dialog's control " + std::to_string(id));
}

const WindowInfo& DialogFixture::placeOf(int id)
{
    const auto known = m_places.find(id);
    return known != m_places.end() ? known->second : m_places[id] = probe().info(control(id));
}

DialogFixture::Input& DialogFixture::Input::click(int id)
{
    const WindowInfo& place = m_fixture.placeOf(id);
    return click(id, (place.right - place.left) / 2, (place.bottom - place.top) / 2);
}

DialogFixture::Input& DialogFixture::Input::click(int id, int x, int y)
{
    const WindowInfo& place = m_fixture.placeOf(id);
    // xdotool waits a tenth of a second after a click unless told otherwise.
    m_steps
        += " mousemove " + std::to_string(place.left + x) + " " + std::to_string(place.top + y) + " click --delay 1 1";
    return *this;
}

// The whole text selected and deleted, then the new one typed, after a "--"
// so that a text may begin with "-".
DialogFixture::Input& DialogFixture::Input::typeInto(int field, const std::string& text)
{
    click(field, 10, 6).keys("End shift+Home Delete");
    if (text.empty())
        return *this;
    m_steps += " type --delay 4 --args 1 -- " + Quote(text);
    return *this;
}

DialogFixture::Input& DialogFixture::Input::keys(const std::string& names)
{
    m_steps += " key --clearmodifiers --delay 4 " + names;
    return *this;
}

// xdotool reads a text to type in the locale.
void DialogFixture::Input::send()
{
    m_fixture.display().shell("LC_ALL=C.UTF-8 xdotool" + m_steps);
    m_steps.clear();
}

bool DialogFixture::focusIn(int id)
{
    const WindowInfo focused = probe().info(probe().focus(m_dialog));
    const bool group = id > RadioGroup(0) && id < RadioGroup(8) && id % 10 == 0;
    return group ? focused.id > id && focused.id <= id + 4 : focused.id == id;
}

std::string DialogFixture::focusName()
{
    const Hwnd focused = probe().focus(m_dialog);
    return "the focus is on " + focused + ", id " + std::to_string(probe().info(focused).id);
}

void DialogFixture::showTab(int page)
{
    keys("alt+" + std::to_string(page));
    ASSERT_TRUE(WaitFor([&] { return probe().tab(control(kPageControl)) == page; }, 3s)) << "tab " << page;
}
