#pragma once

// The palette's rules, once for every front end: the start-up of its first
// showing, the count of running copies, the two files and their paths, the
// value entry and the close. The lists are numbered as the store keeps them:
// 0 offset, 1 size, 2 division, 3 chamfer.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ExchangeFile.h"
#include "PresetFile.h"
#include "WindowList.h"

class PaletteView;

// How soon after a change the exchange file is put on the disk: every value
// survives a power cut a second after it was set, and a burst of keys costs
// one flush, outside the keys.
inline constexpr std::chrono::milliseconds kExchangeFlushDelay { 500 };

// The two files beside an executable; a path is empty where none is kept.
struct PaletteFiles {
    std::string exchange;
    std::string presets;
};

class PaletteSession final {
public:
    explicit PaletteSession(PaletteView& view);

    static PaletteFiles FilesOf(const std::string& executablePath);

    // For this executable. False when another copy runs: the palette has
    // then been closed without touching a file.
    bool FormShow(const std::string& executablePath);
    // Saves the presets and empties the store, in the one copy that runs.
    void FormClose();
    // Every way of closing ends here, once: FormClose, and the exchange file
    // put on the disk. A copy started meanwhile waits for this one to end.
    void Closing();
    // The same when the window system is gone and can be asked nothing: the
    // windows' places are the last it reported. Nothing after Closing.
    void ClosingWithoutDisplay();
    // The front end's word that a window has moved, or been shown or hidden.
    void WindowsMoved();
    // Puts the exchange file on the disk if a change since the last flush has
    // not been; the view asks for it soon after each change (kExchangeFlushDelay).
    void FlushExchangeFile();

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
    const std::string& presetFileName() const { return m_presetFileName; }
    std::int32_t titleCount() const { return TitleCount; }

private:
    static bool CountTitleWindows(platform::WindowHandle window, std::intptr_t param);
    void countTitleWindows();
    static bool freeForSaving(const std::string& path, const PresetLoad& loaded);
    void close(const WindowPlaces& places);
    void formClose(const WindowPlaces& places);
    void savePresets(const std::string& path, const WindowPlaces& places);

    PaletteView& m_view;
    std::string ExchangeFileName;
    std::string m_presetFileName;
    // A preset file that loading could read only in part, which this run must not replace.
    std::string m_presetFileReadInPart;
    bool m_exchangeUnflushed = false; // written since it was last put on the disk
    bool m_closed = false;
    WindowPlaces m_places; // as the window system last reported them
    ExchangeValues m_current; // OffsetText, BasePoint, SizeText, DivisionText, ChamferText
    std::int32_t TitleCount = 0;
};
