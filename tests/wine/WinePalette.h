#pragma once

// k731z.exe under Wine as a user meets it: a copy in a folder of the test's
// own with the files the test gives it, its palette found and given the X
// input focus, and its two files read from outside.

#include <optional>
#include <string>
#include <vector>

#include "Cp932.h"
#include "WineDesktop.h"

// The palette's controls by their ids: Panel1 is 101, Label1 201,
// ComboBox1 301, Button1 401.
namespace ids {
constexpr int Panel(int number)
{
    return 100 + number;
}
constexpr int Label(int number)
{
    return 200 + number;
}
constexpr int ComboBox(int number)
{
    return 300 + number;
}
constexpr int Button(int number)
{
    return 400 + number;
}
} // namespace ids

// The classes of the program's windows, as the probe finds them.
inline const std::string kPaletteClass = "K731zPalette";
inline const std::string kApplicationClass = "K731zApplication";

class WinePalette : public WineFixture {
protected:
    // Writes the files that are given beside the program (in a folder of
    // that name, if one is given), starts it and waits until its palette is
    // shown, with the X input focus; gives the palette.
    Hwnd startPalette(const std::optional<std::string>& presets = std::nullopt,
        const std::optional<std::string>& exchange = std::nullopt, const std::string& folder = std::string());
    // Puts the program into the test's folder without starting it.
    void install();
    // Another copy of the program, from the same place, not waited for.
    Process startCopy() const;

    // A control of the palette, or the test fails there.
    Hwnd control(int id);
    // The window shown by the program: the application window, the settings dialog.
    Hwnd applicationWindow();
    Hwnd dialog();
    // Gives the window the X input focus, so that keys reach it.
    void focus(const Hwnd& window) const;
    // Opens the settings dialog with the access key of the palette, which is
    // to be the active window, and waits until the dialog shows.
    Hwnd openDialog();
    // Ends the program with Alt+X on the palette; its exit status.
    int closeWithAltX();

    // A file beside the program, and a line of the exchange file without
    // its CR LF ("<no file>" when there is none).
    std::string file(const std::string& name) const;
    std::string exchangeLine(int index) const;
    std::string presetFile() const { return ReadBytes(file("k731z.dat")); }

    Hwnd m_palette;
};

// A preset file with both windows' places, the orientation and the lists.
std::string PresetFileBytes(int paletteLeft, int paletteTop, int dialogLeft, int dialogTop, int screenType,
    const std::vector<std::vector<std::string>>& lists = {});
