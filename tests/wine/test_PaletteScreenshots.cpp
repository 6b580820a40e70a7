// Pictures of k731z.exe's palette in both orientations under Wine, for a
// person to look at in build/screenshots (windows-*.png), each checked at
// its size and at landmarks of the design: the panels' places, headers and
// raised bevels, Panel4 narrower than the others, the drop-down lists and
// buttons where the form puts them, and the longest label shown whole
// before its list. The table of landmarks with what each showed is written
// beside the pictures (landmarks-windows.txt).

#include <filesystem>
#include <fstream>
#include <thread>

#include "WindowImage.h"
#include "WinePalette.h"

namespace {

// A point of the client area and the colour the design gives it there.
struct Landmark {
    std::string what;
    int x;
    int y;
    std::uint32_t colour;
};

constexpr std::uint32_t kSkyBlue = 0xA6CAF0; // the value panels' headers
constexpr std::uint32_t kWhite = 0xFFFFFF; // the form and its panels
// Wine's system colours: the raised bevel's shadow, and the frame line of
// a drop-down list and a push button.
constexpr std::uint32_t kShadow = 0xA6A6A6;
constexpr std::uint32_t kListFrame = 0xAEAEAE;
constexpr std::uint32_t kButtonFrame = 0xF5F5F5;

constexpr int kPanelLeft[6] = { 0, 185, 370, 555, 684, 869 };
constexpr int kPanelWidth[6] = { 185, 185, 185, 129, 185, 185 };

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
        marks.push_back({ panel + " raised bevel, right edge", right, 20, kShadow });
        marks.push_back({ panel + " raised bevel, bottom edge", left + 20, 40, kShadow });
    }
    marks.push_back({ "ComboBox1 frame at 40,16", 40, 16, kListFrame });
    marks.push_back({ "ComboBox1 frame, lower right corner at 176,36", 176, 36, kListFrame });
    marks.push_back({ "inside ComboBox1's frame", 42, 18, kWhite });
    marks.push_back({ "Label9 shown whole: nothing between it and ComboBox2", 118, 26, kWhite });
    marks.push_back({ "ComboBox2 frame at 120,16", kPanelLeft[1] + 120, 16, kListFrame });
    marks.push_back({ "ComboBox4 frame at 56,16 in the narrow Panel4", kPanelLeft[3] + 56, 16, kListFrame });
    marks.push_back({ "Button1 frame at 8,4", kPanelLeft[5] + 8, 4, kButtonFrame });
    marks.push_back({ "Button1 frame, lower right corner", kPanelLeft[5] + 8 + 80, 4 + 32, kButtonFrame });
    marks.push_back({ "Button2 frame at 96,4", kPanelLeft[5] + 96, 4, kButtonFrame });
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
        marks.push_back({ panel + " raised bevel, bottom edge", 20, top + 40, kShadow });
    }
    marks.push_back({ "Panel4 raised bevel, right edge at 129", 128, 123 + 20, kShadow });
    marks.push_back({ "the form's white right of Panel4", 150, 123 + 20, kWhite });
    marks.push_back({ "Panel5 raised bevel, right edge at 185", 184, 164 + 20, kShadow });
    marks.push_back({ "ComboBox3 frame at 40,16 in Panel3", 40, 82 + 16, kListFrame });
    marks.push_back({ "Button2 frame at 96,4 in Panel6", 96, 205 + 4, kButtonFrame });
    return marks;
}

class PaletteScreenshots : public WinePalette {
protected:
    // Saves the palette's picture once it is drawn and has stopped changing,
    // and checks its client area's size and landmarks.
    void shoot(const std::string& name, int width, int height, const std::vector<Landmark>& landmarks)
    {
        SCOPED_TRACE(name);
        const WindowInfo palette = probe().info(m_palette);
        ASSERT_EQ(palette.clientWidth, width);
        ASSERT_EQ(palette.clientHeight, height);
        const int dx = palette.clientX - palette.left;
        const int dy = palette.clientY - palette.top;
        const std::string window = probe().xWindow(m_palette);
        WindowImage image;
        ASSERT_TRUE(WaitFor([&] {
            image = WindowImage::Capture(display().name(), window);
            return image.width() == palette.right - palette.left && image.pixel(dx + 1, dy + 1) == kSkyBlue;
        })) << "picture "
            << image.width() << "x" << image.height();
        for (int tries = 0; tries < 20; ++tries) {
            std::this_thread::sleep_for(50ms);
            WindowImage again = WindowImage::Capture(display().name(), window);
            const bool same = !again.differsOutside(image, {});
            image = again;
            if (same)
                break;
        }
        EXPECT_TRUE(image.save(std::string(K731_SCREENSHOT_DIR) + "/windows-" + name + ".png"));
        for (const Landmark& mark : landmarks) {
            const std::uint32_t shown = image.pixel(dx + mark.x, dy + mark.y);
            EXPECT_EQ(ColourName(shown), ColourName(mark.colour)) << mark.what << " at " << mark.x << "," << mark.y;
            m_table << name << " | " << mark.what << " | " << mark.x << "," << mark.y << " | "
                    << ColourName(mark.colour) << " | " << ColourName(shown) << "\n";
        }
    }

    std::ofstream m_table;
};

TEST_P(PaletteScreenshots, OfBothOrientationsMatchTheDesign)
{
    std::filesystem::create_directories(K731_SCREENSHOT_DIR);
    m_table.open(std::string(K731_SCREENSHOT_DIR) + "/landmarks-windows.txt", std::ios::trunc);
    m_table << "picture | landmark | x,y in the client area | designed | shown\n";
    startPalette(PresetFileBytes(40, 40, 60, 200, 1, { { "10,20" } }));
    shoot("palette-vertical", 185, 246, verticalPalette());
    ASSERT_EQ(closeWithAltX(), 0);
    startPalette(PresetFileBytes(40, 40, 60, 200, 0, { { "10,20" } }));
    shoot("palette-horizontal", 1054, 41, horizontalPalette());
    ASSERT_EQ(closeWithAltX(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Wine, PaletteScreenshots, testing::Values(std::make_tuple(WindowManager::None, CodePage::Japanese)), WineName);

} // namespace
