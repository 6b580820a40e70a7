#include "PaletteFixture.h"

#include <filesystem>

#include <QComboBox>

#include "ExchangeFile.h"
#include "TestTexts.h"
#include "Unit1z.h"
#include "Unit2z.h"
#include "Unit3z.h"

void PaletteFixture::SetUp()
{
    ClearPresets();
    ExeDir.clear();
    m_palette = std::make_unique<TForm1>();
    Form1 = m_palette.get();
    m_settings = std::make_unique<TForm2>(m_palette.get());
    Form2 = m_settings.get();
}

void PaletteFixture::TearDown()
{
    m_settings.reset();
    m_palette.reset();
    Form1 = nullptr;
    Form2 = nullptr;
    ClearPresets();
}

void PaletteFixture::start(const std::optional<std::string>& presetFile, const std::optional<std::string>& exchangeFile)
{
    if (presetFile)
        WriteBytes(presetPath(), *presetFile);
    if (exchangeFile)
        WriteBytes(exchangePath(), *exchangeFile);
    m_palette->formShowFor(m_folder.file("k731z"));
}

bool PaletteFixture::exchangeExists() const
{
    return std::filesystem::exists(exchangePath());
}

std::vector<std::string> PaletteFixture::exchangeLines() const
{
    const std::string bytes = ReadBytes(exchangePath());
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string PaletteFixture::exchangeValue(int index) const
{
    const std::vector<std::string> lines = exchangeLines();
    return lines.size() == 6 ? lines[static_cast<std::size_t>(index) + 1] : std::string("<no file>");
}

QComboBox* PaletteFixture::combo(int number) const
{
    return child<QComboBox>(("ComboBox" + std::to_string(number)).c_str());
}

std::string PresetFileBytes(int screenType, const std::vector<std::vector<std::string>>& lists)
{
    std::string bytes = "300\r\n200\r\n310\r\n210\r\n" + std::to_string(screenType) + "\r\n";
    for (std::size_t i = 0; i < 4; ++i) {
        const std::vector<std::string> list = i < lists.size() ? lists[i] : std::vector<std::string>();
        bytes += std::to_string(list.size()) + "\r\n";
        for (const std::string& entry : list)
            bytes += entry + "\r\n";
    }
    return bytes;
}

std::string ExchangeFileBytes(const std::vector<std::string>& values)
{
    std::string bytes = texts::kHeader + "\r\n";
    for (const std::string& value : values)
        bytes += value + "\r\n";
    return bytes;
}
