// Pictures of the settings dialog of k731z.exe under Wine, its general
// sheet and a list sheet, for a person to look at in build/screenshots
// (windows-settings-*.png), each checked at its size and at landmarks of
// the design: the button bar's and the item panel's grey where the form
// puts them and the page's white around them, a group's caption in its
// frame line, the memo's single scroll bar, the list box's frame and the
// default button's frame. The table of landmarks with what each showed is
// written beside the pictures (landmarks-windows-settings.txt).

#include <filesystem>
#include <fstream>
#include <thread>

#include "DialogFixture.h"
#include "WindowImage.h"

namespace {

using namespace form2;

struct Landmark {
    std::string what;
    int x; // in the client area
    int y;
    std::uint32_t colour;
};

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPanelGrey = 0xE8E8E8;
constexpr std::uint32_t kBlack = 0x000000;
// The controls in the visual style Wine 8 draws them in ("Light", as its
// prefixes have it), which the manifest's common controls 6 take: a line
// of one pixel round fields, lists, buttons and scroll bars, a group's
// frame line as light (and a shade lighter on white), and the default
// button's blue frame.
constexpr std::uint32_t kLine = 0xAEAEAE;
constexpr std::uint32_t kLineOnWhite = 0xAFAFAF;
constexpr std::uint32_t kDefaultBlue = 0x3096FA;

class DialogScreenshots : public DialogFixture {
protected:
    // A control's rectangle in the dialog's client area.
    Rect inClient(int id)
    {
        const WindowInfo& place = placeOf(id);
        const WindowInfo frame = probe().info(m_dialog);
        return { place.left - frame.clientX, place.top - frame.clientY, place.right - place.left,
            place.bottom - place.top };
    }

    // The client area's picture once it has stopped changing, saved, and its landmarks checked.
    void shoot(const std::string& name, const std::vector<Landmark>& landmarks)
    {
        SCOPED_TRACE(name);
        const WindowInfo frame = probe().info(m_dialog);
        const Rect client { frame.clientX - frame.left, frame.clientY - frame.top, frame.clientWidth,
            frame.clientHeight };
        const std::string window = probe().xWindow(m_dialog);
        WindowImage image = WindowImage::Capture(display().name(), window).part(client);
        for (int tries = 0; tries < 20; ++tries) {
            std::this_thread::sleep_for(50ms);
            WindowImage again = WindowImage::Capture(display().name(), window).part(client);
            const bool same = !again.empty() && !again.differsOutside(image, {});
            image = again;
            if (same)
                break;
        }
        ASSERT_EQ(image.width(), 338);
        ASSERT_EQ(image.height(), 283);
        EXPECT_TRUE(image.save(std::string(K731_SCREENSHOT_DIR) + "/" + name + ".png"));
        for (const Landmark& mark : landmarks) {
            const std::uint32_t shown = image.pixel(mark.x, mark.y);
            EXPECT_EQ(ColourName(shown), ColourName(mark.colour)) << mark.what << " at " << mark.x << "," << mark.y;
            m_table << name << " | " << mark.what << " | " << mark.x << "," << mark.y << " | "
                    << ColourName(mark.colour) << " | " << ColourName(shown) << "\n";
        }
    }

    std::vector<Landmark> generalSheet()
    {
        const Rect ok = inClient(kOk);
        const Rect cancel = inClient(kCancel);
        const Rect group = inClient(kOrientation);
        const Rect checked = inClient(RadioItem(1, 0));
        const Rect memo = inClient(kMemo);
        return {
            { "button bar", 300, 270, kPanelGrey },
            { "button bar's top edge at 254", 300, 254, kPanelGrey },
            { "the page above the button bar", 300, 252, kWhite },
            { "OK, the default button: its frame, top edge", ok.x + ok.width / 2, ok.y, kDefaultBlue },
            { "Cancel: its frame, top edge", cancel.x + cancel.width / 2, cancel.y, kLine },
            { "RadioGroup1 frame line, in the middle of its caption's height", group.x + 2, group.y + 6, kLineOnWhite },
            { "RadioGroup1 nothing above its caption's line", group.x + 2, group.y, kWhite },
            { "RadioGroup1 frame, bottom edge", group.x + 20, group.y + group.height - 1, kLine },
            { "RadioGroup1 横型 checked: the dot", checked.x + 6, checked.y + checked.height / 2, kBlack },
            { "Memo1 frame", memo.x, memo.y, kLine },
            { "Memo1 vertical scroll bar, left edge", memo.x + memo.width - 19, memo.y + memo.height / 2, kLine },
            { "Memo1 text area beside the scroll bar", memo.x + memo.width - 21, memo.y + memo.height / 2, kWhite },
            { "Memo1 bottom rows hold text, no horizontal scroll bar", memo.x + 10, memo.y + memo.height - 5, kWhite },
        };
    }

    std::vector<Landmark> offsetSheet()
    {
        const Rect panel = inClient(Panel(2));
        const Rect list = inClient(ListBox(1));
        const Rect unit = inClient(RadioGroup(2));
        const Rect up = inClient(Button(3));
        return {
            { "Panel2 top left corner", panel.x, panel.y, kPanelGrey },
            { "Panel2 lower right corner", panel.x + panel.width - 1, panel.y + panel.height - 1, kPanelGrey },
            { "left of Panel2", panel.x - 1, panel.y, kWhite },
            { "above Panel2", panel.x, panel.y - 1, kWhite },
            { "ListBox1 frame", list.x, list.y, kLine },
            { "ListBox1 inside its frame", list.x + 1, list.y + 1, kWhite },
            { "RadioGroup2 frame line, in the middle of its caption's height", unit.x + 2, unit.y + 6, kLine },
            { "RadioGroup2 nothing above its caption's line", unit.x + 2, unit.y, kPanelGrey },
            { "▲ frame, bottom edge", up.x + up.width / 2, up.y + up.height - 1, kLine },
            { "▲ face", up.x + 4, up.y + 4, kWhite },
        };
    }

    std::ofstream m_table;
};

TEST_P(DialogScreenshots, OfTheGeneralAndAListSheetMatchTheDesign)
{
    std::filesystem::create_directories(K731_SCREENSHOT_DIR);
    m_table.open(std::string(K731_SCREENSHOT_DIR) + "/landmarks-windows-settings.txt", std::ios::trunc);
    m_table << "picture | landmark | x,y | designed | shown\n";
    startPalette(PresetBytes(0, { { "10,20", Utf8ToCp932("15図寸mm") } }));
    openSettings();
    shoot("windows-settings-general", generalSheet());
    showTab(1);
    shoot("windows-settings-offset", offsetSheet());
    keys("Escape");
}

INSTANTIATE_TEST_SUITE_P(
    Wine, DialogScreenshots, testing::Values(std::make_tuple(WindowManager::None, CodePage::Japanese)), WineName);

} // namespace
