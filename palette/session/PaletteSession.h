#pragma once

// The palette's rules, once for every front end: the start-up of its first
// showing, the count of running copies, the two files and their paths, the
// value entry and the close. The lists are numbered as the store keeps them:
// 0 offset, 1 size, 2 division, 3 chamfer.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ExchangeFile.h"
#include "WindowList.h"

class PaletteView;

class PaletteSession final {
public:
    explicit PaletteSession(PaletteView& view);

    // For this executable. False when another copy runs: the palette has
    // then been closed without touching a file.
    bool FormShow(const std::string& executablePath);
    // Saves the presets and empties the store, in the one copy that runs.
    void FormClose();
    // Every way of closing ends here: FormClose, and the exchange file,
    // cached while the palette ran, put on the disk.
    void Closing();

    void ReadExchangeFile(const std::string& path);
    void WriteExchangeFile(const std::string& path);
    void LoadPresetFile(const std::string& path);
    void SavePresetFile(const std::string& path);
    void ArrangePalette();
    void ShowCurrentValues();

    // The user's changes: each stores its value and writes the whole file.
    void TextChanged(std::size_t list, const std::string& text);
    void BasePointPicked(int item);
    // The palette is arranged again only after the dialog's OK.
    void SettingsClosed(bool accepted);

    const ExchangeValues& currentValues() const { return m_current; }
    const std::string& exchangeFileName() const { return ExchangeFileName; }
    // The preset file this run reads and writes; empty when it keeps none.
    std::string presetFileName() const;
    std::int32_t titleCount() const { return TitleCount; }

private:
    static bool CountTitleWindows(platform::WindowHandle window, std::intptr_t param);
    void countTitleWindows();

    PaletteView& m_view;
    std::string ExchangeFileName;
    std::string m_presetFileName;
    // A preset file that loading could read only in part, which this run must not replace.
    std::string m_presetFileReadInPart;
    bool m_exchangeWritten = false; // by this run, which must put it on the disk at the end
    ExchangeValues m_current; // OffsetText, BasePoint, SizeText, DivisionText, ChamferText
    std::int32_t TitleCount = 0;
};
