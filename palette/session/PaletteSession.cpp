#include "PaletteSession.h"

#include <array>

#include "LineFile.h"
#include "PaletteView.h"
#include "PresetFile.h"
#include "SingleInstance.h"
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

bool PaletteSession::FormShow(const std::string& executablePath)
{
    ExeDir = FolderOf(executablePath);
    // Without the executable's folder no file is touched, rather than files
    // of the same names in the current folder.
    ExchangeFileName = ExeDir.empty() ? std::string() : ExeDir + kExchangeFileName;
    m_presetFileName = ExeDir.empty() ? std::string() : ReplaceExtension(executablePath, ".dat");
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

// The exchange file would be the preset file under an executable named k731;
// it then stays the drawing command's, and no presets are kept.
std::string PaletteSession::presetFileName() const
{
    return m_presetFileName == ExchangeFileName ? std::string() : m_presetFileName;
}

void PaletteSession::FormClose()
{
    if (TitleCount != 1)
        return;
    SavePresetFile(presetFileName());
    ClearPresets();
}

void PaletteSession::Closing()
{
    FormClose();
    // Written to the cache on every change, the exchange file goes to the
    // disk once, when the palette closes, the session's end included.
    if (m_exchangeWritten)
        MakeDurable(ExchangeFileName);
}

void PaletteSession::LoadPresetFile(const std::string& path)
{
    if (path.empty()) {
        ClearPresets();
        return;
    }
    const PresetLoad loaded = LoadPresets(path);
    m_presetFileReadInPart = loaded.complete ? std::string() : path;
    const WindowPositions& positions = loaded.positions;
    // Each window moves as soon as its coordinate is read.
    m_view.moveWindow(PaletteWindow::Palette, positions.paletteLeft, std::nullopt);
    m_view.moveWindow(PaletteWindow::Palette, std::nullopt, positions.paletteTop);
    m_view.moveWindow(PaletteWindow::Dialog, positions.dialogLeft, std::nullopt);
    m_view.moveWindow(PaletteWindow::Dialog, std::nullopt, positions.dialogTop);
}

void PaletteSession::SavePresetFile(const std::string& path)
{
    if (path.empty() || path == m_presetFileReadInPart)
        return;
    SavePresets(path, m_view.places(), Presets);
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
    m_exchangeWritten = true;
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
