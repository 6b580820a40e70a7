#include "PaletteSession.h"

#include <array>
#include <utility>

#include "LineFile.h"
#include "PaletteView.h"
#include "PresetFile.h"
#include "SingleInstance.h"
#include "StandardError.h"
#include "Unit2z.h"
#include "WindowTitle.h"

namespace {

// GetWindowTextA into a buffer of 256 bytes, 255 of them offered.
constexpr int kTitleBufferCount = 255;

// The current value that each of the store's lists offers presets for.
std::string& textOf(ExchangeValues& values, std::size_t list)
{
    const std::array<std::string*, 4> texts
        = { &values.OffsetText, &values.SizeText, &values.DivisionText, &values.ChamferText };
    return *texts.at(list);
}

} // namespace

PaletteSession::PaletteSession(PaletteView& view)
    : m_view(view)
{
}

// Without the executable's folder no file is touched, rather than files of
// the same names in the current folder. The exchange file would be the preset
// file under an executable named k731; it then stays the drawing command's,
// and no presets are kept.
PaletteFiles PaletteSession::FilesOf(const std::string& executablePath)
{
    const std::string folder = FolderOf(executablePath);
    if (folder.empty())
        return {};
    PaletteFiles files { folder + kExchangeFileName, ReplaceExtension(executablePath, ".dat") };
    if (files.presets == files.exchange)
        files.presets.clear();
    return files;
}

bool PaletteSession::FormShow(const std::string& executablePath)
{
    ExeDir = FolderOf(executablePath);
    const PaletteFiles files = FilesOf(executablePath);
    ExchangeFileName = files.exchange;
    m_presetFileName = files.presets;
    countTitleWindows();
    if (TitleCount >= 2) {
        m_view.closePalette();
        return false;
    }
    // Only the copy that runs removes them: to any other copy they may be
    // the running copy's, still being written.
    RemoveStaleTemporaries(ExeDir);
    LoadPresetFile(presetFileName());
    ArrangePalette();
    ReadExchangeFile(ExchangeFileName);
    ShowCurrentValues();
    return true;
}

// The copies started on one desktop agree, atomically, on the one that
// runs, which counts for itself where its own window is not listed yet;
// every other visible window without owner that bears the title counts too.
void PaletteSession::countTitleWindows()
{
    TitleCount = 0;
    const platform::InstanceClaim claim = platform::ClaimInstance(kWindowTitle);
    if (claim == platform::InstanceClaim::Lost) {
        TitleCount = 2;
        return;
    }
    platform::EnumWindows(&PaletteSession::CountTitleWindows, reinterpret_cast<std::intptr_t>(this));
    if (claim == platform::InstanceClaim::Won && !m_view.listsItself())
        ++TitleCount;
}

bool PaletteSession::CountTitleWindows(platform::WindowHandle window, std::intptr_t param)
{
    auto* session = reinterpret_cast<PaletteSession*>(param);
    if (platform::GetWindowOwner(window) != 0 || !platform::IsWindowVisible(window))
        return true;
    if (platform::GetWindowTextA(window, kTitleBufferCount) == kWindowTitle)
        ++session->TitleCount;
    return true;
}

void PaletteSession::FormClose()
{
    formClose(m_view.places());
}

void PaletteSession::formClose(const WindowPlaces& places)
{
    if (TitleCount != 1)
        return;
    savePresets(presetFileName(), places);
    ClearPresets();
}

void PaletteSession::Closing()
{
    close(m_view.places());
}

void PaletteSession::ClosingWithoutDisplay()
{
    close(m_places);
}

void PaletteSession::close(const WindowPlaces& places)
{
    if (std::exchange(m_closed, true))
        return;
    platform::AnnounceEnd(kWindowTitle);
    formClose(places);
    FlushExchangeFile();
}

void PaletteSession::WindowsMoved()
{
    m_places = m_view.places();
}

// Written to the cache on every change, so that a key costs no more than a
// write, and put on the disk soon after, once for a burst of changes.
void PaletteSession::FlushExchangeFile()
{
    if (std::exchange(m_exchangeUnflushed, false))
        MakeDurable(ExchangeFileName);
}

void PaletteSession::LoadPresetFile(const std::string& path)
{
    if (path.empty()) {
        ClearPresets();
        return;
    }
    const PresetLoad loaded = LoadPresets(path);
    m_presetFileReadInPart = loaded.complete || freeForSaving(path, loaded) ? std::string() : path;
    const WindowPositions& positions = loaded.positions;
    // Each window moves as soon as its coordinate is read.
    m_view.moveWindow(PaletteWindow::Palette, positions.paletteLeft, std::nullopt);
    m_view.moveWindow(PaletteWindow::Palette, std::nullopt, positions.paletteTop);
    m_view.moveWindow(PaletteWindow::Dialog, positions.dialogLeft, std::nullopt);
    m_view.moveWindow(PaletteWindow::Dialog, std::nullopt, positions.dialogTop);
}

// Whether a preset file that loading could not read whole may be replaced,
// said in one line either way. One that holds more than the store may take
// would block every later save: it is moved aside, kept whole, and the
// presets are saved again. One that could not be read to its end stays.
bool PaletteSession::freeForSaving(const std::string& path, const PresetLoad& loaded)
{
    if (loaded.outOfBounds && SetAside(path)) {
        platform::SayOnStandardError("the preset file " + path
            + " holds more than the palette can load, so it was moved to " + SetAsideName(path)
            + " and the presets will be saved anew.");
        return true;
    }
    platform::SayOnStandardError("the preset file " + path
        + (loaded.outOfBounds ? " holds more than the palette can load and could not be moved aside"
                              : " could not be read to its end")
        + ", so it will not be replaced.");
    return false;
}

void PaletteSession::SavePresetFile(const std::string& path)
{
    savePresets(path, m_view.places());
}

void PaletteSession::savePresets(const std::string& path, const WindowPlaces& places)
{
    if (path.empty() || path == m_presetFileReadInPart)
        return;
    SavePresets(path, places, Presets);
}

void PaletteSession::ReadExchangeFile(const std::string& path)
{
    m_current = path.empty() ? ExchangeValues() : ReadExchangeValues(path);
}

void PaletteSession::WriteExchangeFile(const std::string& path)
{
    if (path.empty())
        return;
    WriteExchangeValues(path, m_current);
    if (!std::exchange(m_exchangeUnflushed, true))
        m_view.flushExchangeFileIn(kExchangeFlushDelay);
}

void PaletteSession::ArrangePalette()
{
    m_view.placePanels(ArrangePanels(ScreenType, m_view.panelSizes()));
    for (std::size_t list = 0; list < PresetLists.size(); ++list)
        m_view.reloadList(list);
}

void PaletteSession::ShowCurrentValues()
{
    m_view.showText(0, m_current.OffsetText);
    m_view.showBasePoint(ShownBasePoint(m_current.BasePoint));
    for (std::size_t list = 1; list < PresetLists.size(); ++list)
        m_view.showText(list, textOf(m_current, list));
}

void PaletteSession::TextChanged(std::size_t list, const std::string& text)
{
    textOf(m_current, list) = text;
    WriteExchangeFile(ExchangeFileName);
}

void PaletteSession::BasePointPicked(int item)
{
    m_current.BasePoint = item;
    WriteExchangeFile(ExchangeFileName);
}

void PaletteSession::SettingsClosed(bool accepted)
{
    if (accepted)
        ArrangePalette();
}
