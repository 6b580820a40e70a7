#pragma once

// The settings dialog under Wine as a user reaches it: from the palette's
// settings button (Alt+S), over the preset file and exchange file beside
// the program, with its controls read from outside by their ids.

#include <map>
#include <string>
#include <vector>

#include "WinePalette.h"

// The dialog's control ids (settings/win32/Unit3zForm.cpp).
namespace form2 {

enum : int {
    kOk = 1,
    kCancel = 2,
    kPageControl = 800,
    kMemo = 900,
    kOrientation = 410,
};
constexpr int TabSheet(int number)
{
    return 700 + number;
}
constexpr int Button(int number)
{
    return 100 + number;
}
constexpr int Edit(int number)
{
    return 200 + number;
}
constexpr int ListBox(int number)
{
    return 300 + number;
}
constexpr int Panel(int number)
{
    return 600 + number;
}
// A radio group's frame, and its items from 0.
constexpr int RadioGroup(int number)
{
    return 400 + 10 * number;
}
constexpr int RadioItem(int group, int item)
{
    return RadioGroup(group) + 1 + item;
}

} // namespace form2

// One list tab: its page, list box, fields and unit groups (their numbers, 0: none) and buttons.
struct ListTab {
    const char* name;
    int page;
    int list;
    int x;
    int xUnit;
    int y;
    int yUnit;
    int up;
    int down;
    int remove;
    int add;
    int edit;
};
extern const ListTab kOffsetTab;
extern const ListTab kSizeTab;
extern const ListTab kDivisionTab;
extern const ListTab kChamferTab;

// A preset file of these lists of code page 932 entries and orientation,
// with the palette at 100, 600, where it covers nothing of the dialog, and
// the dialog at its place.
std::string PresetBytes(
    int screenType, const std::vector<std::vector<std::string>>& lists, int dialogLeft = 310, int dialogTop = 210);
std::string ExchangeBytes(const std::vector<std::string>& values);

class DialogFixture : public WinePalette {
protected:
    // Writes the files (an exchange file only if one is given) and starts the palette.
    void startPalette(const std::string& presets, const std::string& exchange = std::string());
    // Presses Alt+S on the palette and waits until the dialog is shown and active.
    void openSettings();
    // Whether the dialog is hidden, with the palette enabled and active
    // again and the X input focus on it, within seconds.
    testing::AssertionResult settingsClosed();
    // Closes the palette with its close button, which saves the preset file.
    void closePalette();
    // The palette's list of the store's list 0 to 3 (offset, size, division, chamfer).
    std::vector<std::string> paletteItems(int list);

    // A control of the dialog.
    Hwnd control(int id);
    // Where a control stands on the screen; the dialog stays where it is shown.
    const WindowInfo& placeOf(int id);

    // Real X input, sent as one xdotool command, step after step.
    class Input {
    public:
        explicit Input(DialogFixture& fixture)
            : m_fixture(fixture)
        {
        }
        // In the middle of a control, or at x, y within it.
        Input& click(int id);
        Input& click(int id, int x, int y);
        // Replaces a field's text (UTF-8) by typing.
        Input& typeInto(int field, const std::string& text);
        Input& keys(const std::string& names);
        void send();

    private:
        DialogFixture& m_fixture;
        std::string m_steps;
    };
    Input input() { return Input(*this); }
    void clickControl(int id) { input().click(id).send(); }
    void clickControl(int id, int x, int y) { input().click(id, x, y).send(); }
    void typeInto(int field, const std::string& text) { input().typeInto(field, text).send(); }

    // Whether the focus is on the control, or on an item of a radio group's frame.
    bool focusIn(int id);
    std::string focusName();
    // The list box's items (code page 932) and its selected row.
    ListState listOf(int id) { return probe().list(control(id)); }
    void showTab(int page);

    Hwnd m_dialog;

private:
    // The dialog's controls live as long as it, from its first showing on.
    std::map<int, Hwnd> m_controls;
    std::map<int, WindowInfo> m_places;
};

// Each desktop's window manager and each code page, once: what the full
// cross product adds for the dialog's rules is twice the time, not cases.
#define K731_WINE_DIAGONAL                                                                                             \
    testing::Values(std::make_tuple(WindowManager::None, CodePage::Japanese),                                          \
        std::make_tuple(WindowManager::Openbox, CodePage::Western))
