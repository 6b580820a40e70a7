#pragma once

// Both windows of the program, created as its main block creates them, and
// started in a temporary folder that stands for the executable's.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Require.h"
#include "TempFolder.h"
#include "Unit1z.h"
#include "Unit3z.h"

class QComboBox;

class PaletteFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the files that are given, then runs the palette's start-up.
    void start(const std::optional<std::string>& presetFile = std::nullopt,
        const std::optional<std::string>& exchangeFile = std::nullopt);

    std::string presetPath() const { return m_folder.file("k731z.dat"); }
    std::string exchangePath() const { return m_folder.file("k731.dat"); }
    bool exchangeExists() const;
    // The exchange file's lines, without their CR LF.
    std::vector<std::string> exchangeLines() const;
    // One of the five values as the file holds it: 0 offset ... 4 chamfer.
    std::string exchangeValue(int index) const;

    template <typename T> T* child(const char* name) const
    {
        return Require(m_palette->findChild<T*>(QString::fromLatin1(name)), name);
    }
    QComboBox* combo(int number) const;

    std::unique_ptr<TForm1> m_palette;
    std::unique_ptr<TForm2> m_settings;
    TempFolder m_folder;
};

// A preset file with these positions, orientation and lists.
std::string PresetFileBytes(int screenType, const std::vector<std::vector<std::string>>& lists);
std::string ExchangeFileBytes(const std::vector<std::string>& values);
