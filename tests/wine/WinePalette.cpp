/*
 * Starts the palette program with chosen files beside it, finds its windows through the probe and
 * sends it access keys through the X focus. The base fixture copies and launches the program and
 * sets m_programPath, from which the file readers work out their folder. startPalette also sets
 * m_palette, which control, openDialog and closeWithAltX rely on, while install prepares only the
 * path that startCopy needs. PresetFileBytes builds the contents of a preset file to pass in.
 */
#include "WinePalette.h"

#include <filesystem>

#include "Require.h"
#include "TestTexts.h"

Hwnd WinePalette::startPalette(
    const std::optional<std::string>& presets, const std::optional<std::string>& exchange, const std::string& folder)
{
    // Has to name the same folder that start works out from its own argument, or the files would
    // not lie beside the program.
    const std::string into = folder.empty() ? m_folder.path() : m_folder.file(folder) + "/";
    std::filesystem::create_directories(into);
    // No value means that no file is written, while an empty string writes an empty file. Both
    // files have to be there before start launches the program.
    if (presets)
        WriteBytes(into + "k731z.dat", *presets);
    if (exchange)
        WriteBytes(into + "k731.dat", *exchange);
    m_palette = start("k731z.exe", texts::kTitleCp932, kPaletteClass, folder);
    if (!WaitFor([&] { return probe().info(m_palette).visible; }, 30s))
        throw LookupFailed("the palette did not show");
    focus(m_palette);
    return m_palette;
}

void WinePalette::install()
{
    m_programPath = m_folder.file("k731z.exe");
    // There is no overwrite option here, so this throws if the folder already holds the program.
    std::filesystem::copy_file(MingwBuild() + "/k731z.exe", m_programPath);
}

Process WinePalette::startCopy() const
{
    // The process belongs to the caller; m_program stays as it was.
    return Process(WineCommand(display(), codePage(), m_programPath), {});
}

Hwnd WinePalette::control(int id)
{
    // The probe writes "0" for no window, which is turned into the empty string that Require is
    // given for a missing one.
    const Hwnd found = probe().child(m_palette, id);
    return Require(found == "0" ? std::string() : found, "the palette's control " + std::to_string(id));
}

Hwnd WinePalette::applicationWindow()
{
    const std::vector<Hwnd> found = probe().find(texts::kTitleCp932, kApplicationClass);
    return Require(found.empty() ? std::string() : found.front(), "the application window");
}

// The one window of the title that is neither the palette nor the
// application window.
Hwnd WinePalette::dialog()
{
    for (const Hwnd& window : probe().find(texts::kTitleCp932)) {
        const std::string windowClass = probe().info(window).windowClass;
        if (windowClass != kPaletteClass && windowClass != kApplicationClass)
            return window;
    }
    throw LookupFailed("the settings dialog");
}

void WinePalette::focus(const Hwnd& window) const
{
    // xdotool knows X windows, not Wine handles, so the probe translates first.
    display().shell("xdotool windowfocus --sync " + probe().xWindow(window));
}

Hwnd WinePalette::openDialog()
{
    focus(m_palette);
    keys("alt+s");
    // dialog looks once and does not wait, so the window has to exist by now, even if hidden; only
    // its showing is waited for.
    const Hwnd shown = dialog();
    if (!WaitFor([&] { return probe().info(shown).visible; }))
        throw LookupFailed("the settings dialog did not show");
    return shown;
}

int WinePalette::closeWithAltX()
{
    focus(m_palette);
    keys("alt+x");
    return m_program.wait(30s);
}

std::string WinePalette::file(const std::string& name) const
{
    return std::filesystem::path(m_programPath).parent_path().string() + "/" + name;
}

std::string WinePalette::exchangeLine(int index) const
{
    const std::string bytes = ReadBytes(file("k731.dat"));
    std::size_t start = 0;
    // Steps over index line ends. In "10\r\n20\r\n", index 1 starts at byte 4 and gives "20",
    // while index 2 finds no further line end and gives "<no file>", as does a last line without
    // CR LF.
    for (int i = 0; i < index; ++i) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            return "<no file>";
        start = end + 2;
    }
    const std::size_t end = bytes.find("\r\n", start);
    return end == std::string::npos ? "<no file>" : bytes.substr(start, end - start);
}

std::string PresetFileBytes(int paletteLeft, int paletteTop, int dialogLeft, int dialogTop, int screenType,
    const std::vector<std::vector<std::string>>& lists)
{
    std::string bytes;
    for (const int number : { paletteLeft, paletteTop, dialogLeft, dialogTop, screenType })
        bytes += std::to_string(number) + "\r\n";
    for (std::size_t i = 0; i < 4; ++i) {
        const std::vector<std::string> list = i < lists.size() ? lists[i] : std::vector<std::string>();
        bytes += std::to_string(list.size()) + "\r\n";
        for (const std::string& entry : list)
            bytes += entry + "\r\n";
    }
    return bytes;
}
