// Pictures of both layouts of the palette and of the settings dialog, for a
// person to look at in build/screenshots, each checked at its size and at
// landmarks of the design: the panels' edges and headers, the controls'
// classic bevels, a group's caption in its frame line, the memo's single
// scroll bar and a sheet's item panel where the form puts it. The table of
// landmarks with what each showed is written beside the pictures.

#include <filesystem>
#include <fstream>
#include <thread>

#include "DesktopFixture.h"
#include "FormLayout.h"

namespace {

using namespace layout;

// A point of a picture and the colour the design gives it there.
struct Landmark {
    std::string what;
    int x;
    int y;
    std::uint32_t colour;
};

constexpr std::uint32_t kSkyBlue = 0xA6CAF0; // the value panels' headers
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPanelGrey = 0xE8E8E8; // the dialog's panels
// The classic bevel: a dark line inside a shadow line on the lower and right
// edges of a raised control, and the other way round on a sunken one.
constexpr std::uint32_t kDark = 0x9F9F9F;
constexpr std::uint32_t kShadow = 0x767676;
constexpr std::uint32_t kButtonFace = 0xEFEFEF;

std::vector<Landmark> horizontalPalette()
{
    std::vector<Landmark> marks;
    for (int i = 0; i < 6; ++i) {
        const int left = kPanelLeft[i];
        const int right = left + kPanelWidth[i] - 1;
        const std::string panel = "Panel" + std::to_string(i + 1);
        if (i < 5) {
            marks.push_back({ panel + " header, first pixel inside the bevel", left + 1, 1, kSkyBlue });
            marks.push_back({ panel + " header, last pixel of its 13 rows", right - 1, 13, kSkyBlue });
            marks.push_back({ panel + " below its header", left + 1, 14, kWhite });
        } else {
            marks.push_back({ panel + " has no header", left + 1, 1, kWhite });
        }
        marks.push_back({ panel + " raised bevel, left edge", left, 20, kWhite });
        marks.push_back({ panel + " raised bevel, right edge", right, 20, kDark });
        marks.push_back({ panel + " raised bevel, bottom edge", left + 20, 40, kDark });
    }
    marks.push_back({ "ComboBox1 sunken frame, outer corner", kComboBox1.x, kComboBox1.y, kDark });
    marks.push_back({ "ComboBox1 sunken frame, inner corner", kComboBox1.x + 1, kComboBox1.y + 1, kShadow });
    marks.push_back({ "Button1 bevel, lower right corner", kSettingsButton.x + kSettingsButton.width - 1,
        kSettingsButton.y + kSettingsButton.height - 1, kShadow });
    marks.push_back({ "Button1 face", kSettingsButton.x + 3, kSettingsButton.y + 3, kButtonFace });
    return marks;
}

std::vector<Landmark> verticalPalette()
{
    std::vector<Landmark> marks;
    for (int i = 0; i < 6; ++i) {
        const int top = 41 * i;
        const std::string panel = "Panel" + std::to_string(i + 1);
        marks.push_back({ panel + (i < 5 ? " header" : " has no header"), 1, top + 1, i < 5 ? kSkyBlue : kWhite });
        marks.push_back({ panel + " raised bevel, top edge", 20, top, kWhite });
        marks.push_back({ panel + " raised bevel, bottom edge", 20, top + 40, kDark });
    }
    marks.push_back({ "Panel4 raised bevel, right edge at 129", 128, 123 + 20, kDark });
    return marks;
}

std::vector<Landmark> generalSheet()
{
    const Rect group = kOrientationGroup;
    const Rect checked = OrientationItem(0);
    return {
        { "button bar", 300, 270, kPanelGrey },
        // The classic default frame: one line round the whole button, the bevel inside it.
        { "OK default frame, top left corner", kOkButton.x, kOkButton.y, kShadow },
        { "OK default frame, lower right corner", kOkButton.x + kOkButton.width - 1, kOkButton.y + kOkButton.height - 1,
            kShadow },
        { "OK bevel inside the frame", kOkButton.x + 1, kOkButton.y + 1, kWhite },
        { "RadioGroup1 frame line, in the middle of its caption's height", group.x + 2, group.y + 7, kDark },
        { "RadioGroup1 nothing above its caption's line", group.x + 2, group.y, kWhite },
        { "RadioGroup1 frame, right edge", group.x + group.width - 2, group.y + 20, kDark },
        { "RadioGroup1 横型 checked, first row just below the caption", checked.x + 5,
            checked.y + checked.height / 2 - 1, 0x000000 },
        { "Memo1 sunken frame", kMemo.x, kMemo.y, kDark },
        { "Memo1 vertical scroll bar", kMemo.x + kMemo.width - 9, kMemo.y + kMemo.height / 2, kButtonFace },
        { "Memo1 bottom rows hold text, no horizontal scroll bar", kMemo.x + 10, kMemo.y + kMemo.height - 8, kWhite },
    };
}

std::vector<Landmark> offsetSheet()
{
    const Rect unit = kXUnitGroup;
    return {
        { "Panel2 top left corner at 144, 16 on the sheet", kItemPanel.x, kItemPanel.y, kPanelGrey },
        { "left of Panel2", kItemPanel.x - 1, kItemPanel.y, kWhite },
        { "above Panel2", kItemPanel.x, kItemPanel.y - 1, kWhite },
        { "ListBox1 sunken frame at 0, 16 on the sheet", kListBox.x, kListBox.y, kDark },
        { "RadioGroup2 frame line, in the middle of its caption's height", unit.x + 2, unit.y + 7, kDark },
        { "RadioGroup2 nothing above its caption's line", unit.x + 2, unit.y, kPanelGrey },
        // A button that is not the default one has its bevel on its whole rectangle.
        { "▲ bevel, top left corner", kUpButton.x, kUpButton.y, kWhite },
        { "▲ bevel, lower right corner", kUpButton.x + kUpButton.width - 1, kUpButton.y + kUpButton.height - 1,
            kShadow },
    };
}

class Screenshots : public DesktopFixture {
protected:
    // Saves the window's picture once it is drawn, and checks its size and landmarks.
    void shoot(const std::string& window, const std::string& name, int width, int height,
        const std::vector<Landmark>& landmarks)
    {
        SCOPED_TRACE(name);
        WindowImage image;
        ASSERT_TRUE(WaitFor([&] {
            image = capture(window);
            return image.width() == width && image.height() == height && image.pixel(width / 2, height / 2) != 0;
        })) << "picture "
            << image.width() << "x" << image.height();
        // Drawn once more for good measure: the picture that has stopped changing.
        for (int tries = 0; tries < 20; ++tries) {
            std::this_thread::sleep_for(50ms);
            WindowImage again = capture(window);
            const bool same = !again.differsOutside(image, {});
            image = again;
            if (same)
                break;
        }
        EXPECT_TRUE(image.save(std::string(K731_SCREENSHOT_DIR) + "/" + name + ".png"));
        for (const Landmark& mark : landmarks) {
            const std::uint32_t shown = image.pixel(mark.x, mark.y);
            EXPECT_EQ(ColourName(shown), ColourName(mark.colour)) << mark.what << " at " << mark.x << "," << mark.y;
            m_table << name << " | " << mark.what << " | " << mark.x << "," << mark.y << " | "
                    << ColourName(mark.colour) << " | " << ColourName(shown) << "\n";
        }
    }

    std::ofstream m_table;
};

TEST_P(Screenshots, OfBothLayoutsAndTheDialogMatchTheDesign)
{
    std::filesystem::create_directories(K731_SCREENSHOT_DIR);
    m_table.open(std::string(K731_SCREENSHOT_DIR) + "/landmarks.txt", std::ios::trunc);
    m_table << "picture | landmark | x,y | designed | shown\n";
    startPalette("40\r\n40\r\n60\r\n200\r\n1\r\n1\r\n10,20\r\n0\r\n0\r\n0\r\n");
    shoot(m_palette, "palette-vertical", 185, 246, verticalPalette());
    closePalette();

    startPalette("40\r\n40\r\n60\r\n200\r\n0\r\n1\r\n10,20\r\n0\r\n0\r\n0\r\n");
    shoot(m_palette, "palette-horizontal", 1054, 41, horizontalPalette());
    openSettings();
    shoot(m_dialog, "settings-general", 338, 283, generalSheet());
    const WindowImage general = capture(m_dialog);
    keys("alt+1");
    ASSERT_TRUE(WaitFor([&] { return capture(m_dialog).differsInside(general, kItemPanel); }));
    shoot(m_dialog, "settings-offset", 338, 283, offsetSheet());
    keys("Escape");
    ASSERT_TRUE(WaitFor([&] { return capture(m_dialog).empty(); })) << "the dialog did not close";
    closePalette();
}

INSTANTIATE_TEST_SUITE_P(Desktop, Screenshots, testing::Values(WindowManager::Openbox), DesktopName);

} // namespace
