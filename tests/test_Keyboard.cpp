// The keyboard on the built program, with real X input: the Tab cycle of
// the palette and of every sheet of the settings dialog in both directions,
// the arrow keys in every radio group, and the list box that follows the
// item it moves. The focus is found from outside, in the windows' pictures.

#include <algorithm>
#include <functional>
#include <thread>

#include "DesktopFixture.h"
#include "FormLayout.h"
#include "TestTexts.h"

namespace {

using namespace layout;

// A Tab stop: a control, and the rectangle in which its focus shows.
struct Stop {
    const char* name;
    Rect rect;
};

class Keyboard : public DesktopFixture {
protected:
    // Presses the key once for each stop and checks that the focus reaches
    // the stops in turn, starting from the last one: the stop reached
    // changes its picture, and nothing else changes but the stops just left
    // and what may also change with the focus (a dialog's default button).
    void expectCycle(const std::string& window, const std::vector<Stop>& stops, const std::string& key,
        const std::vector<Rect>& alsoChanging = {})
    {
        WindowImage before = stablePicture(window);
        std::vector<Rect> left = { stops.back().rect };
        for (const Stop& stop : stops) {
            SCOPED_TRACE(key + " to " + stop.name);
            keys(key);
            WindowImage after;
            EXPECT_TRUE(WaitFor(
                [&] {
                    after = capture(window);
                    return after.differsInside(before, stop.rect);
                },
                3s))
                << "the focus did not show at " << stop.name;
            after = stablePicture(window);
            std::vector<Rect> changing = alsoChanging;
            changing.push_back(stop.rect);
            changing.insert(changing.end(), left.begin(), left.end());
            EXPECT_FALSE(after.differsOutside(before, changing)) << "something else changed";
            before = after;
            left = { left.back(), stop.rect };
        }
    }

    // Runs the action and waits until the rectangle has changed; the picture then.
    WindowImage changedPicture(const std::string& window, Rect rect, const std::function<void()>& action) const
    {
        const WindowImage before = stablePicture(window);
        action();
        EXPECT_TRUE(WaitFor([&] { return capture(window).differsInside(before, rect); }, 3s)) << "nothing changed";
        return stablePicture(window);
    }

    // A picture once the window has stopped repainting.
    WindowImage stablePicture(const std::string& window) const
    {
        WindowImage last = capture(window);
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(20ms);
            WindowImage next = capture(window);
            if (!next.differsOutside(last, {}))
                return next;
            last = next;
        }
        return last;
    }
};

std::vector<Stop> reversed(std::vector<Stop> stops)
{
    // The same cycle backwards, from the same start: the last stop stays last.
    std::reverse(stops.begin(), stops.end() - 1);
    return stops;
}

// Lists with items, so that a list box shows its focus; values whose units
// are not the first, so that a unit group is entered at another item.
const std::string kPresets = "40\r\n40\r\n60\r\n200\r\n0\r\n2\r\na\r\nb\r\n1\r\nc\r\n1\r\n5\r\n1\r\nd\r\n";
const std::string kExchange
    = texts::kHeader + "\r\n1\x90\x7D\x90\xA1\x82\x8D\r\n0\r\n2\x90\x7D\x90\xA1mm\r\n4\r\n3\r\n";

TEST_P(Keyboard, ThePalettesTabCycleIsItsListsThenItsButtons)
{
    startPalette(kPresets);
    click(m_palette, kComboBox1.x + 20, kComboBox1.y + 10);
    const std::vector<Stop> cycle = { { "ComboBox2", kComboBox2 }, { "ComboBox3", kComboBox3 },
        { "ComboBox4", kComboBox4 }, { "ComboBox5", kComboBox5 }, { "Button1", kSettingsButton },
        { "Button2", kCloseButton }, { "ComboBox1", kComboBox1 } };
    expectCycle(m_palette, cycle, "Tab");
    expectCycle(m_palette, reversed(cycle), "shift+Tab");
}

// The stops of a list sheet from its X field on, for the units checked
// there, back to the X field; the division sheet has one field and no units.
std::vector<Stop> pairSheetCycle(int xUnit, int yUnit)
{
    return { { "X unit group", UnitItem(kXUnitGroup, xUnit) }, { "Y field", kYField },
        { "Y unit group", UnitItem(kYUnitGroup, yUnit) }, { "add", kAddButton }, { "edit", kEditButton },
        { "OK", kOkButton }, { "Cancel", kCancelButton }, { "page control", kTabRow }, { "list box", kListBox },
        { "up", kUpButton }, { "down", kDownButton }, { "delete", kDeleteButton }, { "X field", kXField } };
}

TEST_P(Keyboard, EachSheetsTabCycleIsThePageControlItsControlsThenOkAndCancel)
{
    WriteBytes(m_folder.file("k731.dat"), kExchange);
    startPalette(kPresets);
    openSettings();
    struct Sheet {
        const char* key;
        Rect start;
        std::vector<Stop> cycle;
    };
    const std::vector<Sheet> sheets = {
        { "alt+0", kMemo,
            { { "OK", kOkButton }, { "Cancel", kCancelButton }, { "page control", kTabRow },
                { "orientation group", OrientationItem(0) }, { "memo", kMemo } } },
        { "alt+1", kXField, pairSheetCycle(3, 3) },
        { "alt+2", kXField, pairSheetCycle(1, 1) },
        { "alt+3", kDivisionField,
            { { "add", kAddButton }, { "edit", kEditButton }, { "OK", kOkButton }, { "Cancel", kCancelButton },
                { "page control", kTabRow }, { "list box", kListBox }, { "up", kUpButton }, { "down", kDownButton },
                { "delete", kDeleteButton }, { "division field", kDivisionField } } },
        { "alt+4", kXField, pairSheetCycle(0, 0) },
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.key);
        keys(sheet.key);
        click(m_dialog, sheet.start.x + 4, sheet.start.y + 4);
        expectCycle(m_dialog, sheet.cycle, "Tab", { kOkButton, kCancelButton });
        expectCycle(m_dialog, reversed(sheet.cycle), "shift+Tab", { kOkButton, kCancelButton });
    }
}

// The middle of a radio item's indicator, dark only where the item is checked.
bool checkedAt(const WindowImage& image, Rect item)
{
    return Luma(image.pixel(item.x + 5, item.y + item.height / 2 - 1)) < 100;
}

TEST_P(Keyboard, ArrowKeysStepThroughEveryRadioGroupInItemOrderAndWrap)
{
    startPalette(kPresets);
    openSettings();
    const auto expectChecked = [&](const std::vector<Rect>& items, int index) {
        const auto shown = [&] {
            const WindowImage image = capture(m_dialog);
            for (int i = 0; i < static_cast<int>(items.size()); ++i) {
                if (checkedAt(image, items[static_cast<std::size_t>(i)]) != (i == index))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(WaitFor(shown, 3s)) << "item " << index << " is not the one checked";
    };
    struct Press {
        const char* key;
        int checked;
    };
    const auto walk = [&](const std::vector<Rect>& items, const std::vector<Press>& presses) {
        click(m_dialog, items[0].x + 30, items[0].y + items[0].height / 2);
        expectChecked(items, 0);
        for (const Press& press : presses) {
            SCOPED_TRACE(press.key);
            keys(press.key);
            expectChecked(items, press.checked);
        }
    };
    const auto typeInto = [&](Rect field, const char* text) {
        click(m_dialog, field.x + 20, field.y + 10);
        keys("ctrl+a");
        m_display->shell(std::string("xdotool type ") + text);
    };

    keys("alt+0");
    walk({ OrientationItem(0), OrientationItem(1) },
        { { "Down", 1 }, { "Down", 0 }, { "Up", 1 }, { "Right", 0 }, { "Left", 1 } });
    // Each unit group ends on 図寸mm for X and 図寸ｍ for Y, which the added item shows.
    const std::vector<Press> xPresses
        = { { "Down", 1 }, { "Right", 2 }, { "Down", 3 }, { "Right", 0 }, { "Up", 3 }, { "Left", 2 }, { "Up", 1 } };
    std::vector<Press> yPresses = xPresses;
    yPresses.insert(yPresses.end(), { { "Left", 0 }, { "Left", 3 } });
    for (const char* sheet : { "alt+1", "alt+2", "alt+4" }) {
        SCOPED_TRACE(sheet);
        keys(sheet);
        typeInto(kXField, "1");
        walk({ UnitItem(kXUnitGroup, 0), UnitItem(kXUnitGroup, 1), UnitItem(kXUnitGroup, 2), UnitItem(kXUnitGroup, 3) },
            xPresses);
        typeInto(kYField, "2");
        walk({ UnitItem(kYUnitGroup, 0), UnitItem(kYUnitGroup, 1), UnitItem(kYUnitGroup, 2), UnitItem(kYUnitGroup, 3) },
            yPresses);
        click(m_dialog, kAddButton.x + 40, kAddButton.y + 12);
    }
    click(m_dialog, kOkButton.x + 40, kOkButton.y + 12);
    EXPECT_TRUE(WaitFor([&] { return capture(m_palette).width() == 185; })) << "the palette is not vertical";
    closePalette();
    const std::string item = "1\x90\x7D\x90\xA1mm,2\x90\x7D\x90\xA1\x82\x8D";
    // The orientation and the lists, after the four position lines.
    const std::string saved = presetFile();
    std::size_t positions = 0;
    for (int line = 0; line < 4 && positions != std::string::npos; ++line)
        positions = saved.find("\r\n", positions) + 2;
    EXPECT_EQ(saved.substr(positions),
        "1\r\n3\r\na\r\nb\r\n" + item + "\r\n2\r\nc\r\n" + item + "\r\n1\r\n5\r\n2\r\nd\r\n" + item + "\r\n");
}

TEST_P(Keyboard, AMovedItemStaysInViewInRowsOf13Pixels)
{
    std::string presets = "40\r\n40\r\n60\r\n200\r\n0\r\n20\r\n";
    for (int i = 1; i <= 20; ++i)
        presets += "item" + std::to_string(i) + "\r\n";
    startPalette(presets + "0\r\n0\r\n0\r\n");
    openSettings();
    keys("alt+1");
    click(m_dialog, kListBox.x + 30, kListBox.y + 8);
    // The selected item's band, in a column between the items' text and the scroll bar.
    const int column = kListBox.x + 90;
    std::uint32_t highlight = 0;
    ASSERT_TRUE(WaitFor([&] {
        highlight = capture(m_dialog).pixel(column, kListBox.y + 8);
        return Luma(highlight) < 200;
    })) << "no item is shown selected";
    const auto band = [&](const WindowImage& image) {
        std::vector<int> rows;
        for (int y = kListBox.y; y < kListBox.y + kListBox.height; ++y) {
            if (image.pixel(column, y) == highlight)
                rows.push_back(y);
        }
        return rows;
    };
    for (int moved = 1; moved < 20; ++moved) {
        SCOPED_TRACE("moved down " + std::to_string(moved) + " times");
        const WindowImage after
            = changedPicture(m_dialog, kListBox, [&] { click(m_dialog, kDownButton.x + 20, kDownButton.y + 12); });
        const std::vector<int> rows = band(after);
        EXPECT_FALSE(rows.empty()) << "the moved item left the view";
        if (!rows.empty()) {
            EXPECT_EQ(rows.size(), 13u);
            EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size())) << "one band";
        }
    }
}

// A cut tab, or the mark of a torn one, would reach the row's left edge.
TEST_P(Keyboard, TheLeftmostTabShownIsAlwaysWhole)
{
    startPalette(kPresets);
    openSettings();
    const auto leftEdgeBlank = [&] {
        const WindowImage image = stablePicture(m_dialog);
        for (int y = kTabRow.y; y < kTabRow.y + kTabRow.height; ++y) {
            for (int x = 0; x < 4; ++x) {
                if (Luma(image.pixel(x, y)) < 200)
                    return false;
            }
        }
        return true;
    };
    for (const char* key : { "alt+1", "alt+2", "alt+3", "alt+4", "alt+0" }) {
        SCOPED_TRACE(key);
        changedPicture(m_dialog, kTabRow, [&] { keys(key); });
        EXPECT_TRUE(leftEdgeBlank());
    }
    // The scroll arrows at the row's right end move it by whole tabs.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("scrolled by " + std::to_string(i + 1));
        changedPicture(m_dialog, kTabRow, [&] { click(m_dialog, kTabRow.width - 8, kTabRow.height / 2); });
        EXPECT_TRUE(leftEdgeBlank());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, Keyboard, testing::Values(WindowManager::None, WindowManager::Openbox, WindowManager::IceWM), DesktopName);

} // namespace
