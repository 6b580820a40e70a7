#pragma once

// What the Wine process tests of a run share: the Windows programs of the
// mingw build with its Wine prefix (scripts/test-wine.sh keeps its
// wineserver running meanwhile), a display for each window manager, made
// at its first use, and one probe.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "ProgramRun.h"
#include "TempFolder.h"

// The ANSI code page a Windows program runs in: 932, as on a Japanese
// Windows (ja_JP.UTF-8), or 1252, as on a western one (C.UTF-8).
enum class CodePage { Japanese, Western };
std::string Name(CodePage codePage);

// The mingw build tree: K731_MINGW_BUILD, or build-mingw beside the sources.
std::string MingwBuild();
const XDisplay& SharedDisplay(WindowManager windowManager);
Probe& SharedProbe();
// The command that runs a Windows program (a Linux path) under Wine.
std::vector<std::string> WineCommand(const XDisplay& display, CodePage codePage, const std::string& program,
    const std::vector<std::string>& arguments = {});

// A test on each display at each code page, with a folder of its own for
// the program under test.
class WineFixture : public testing::TestWithParam<std::tuple<WindowManager, CodePage>> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the program from the mingw build into the test's folder (or a
    // folder of that name in it), as its files lie beside it, and starts it
    // there; waits for a top-level window of that title and class ("*": any)
    // and gives it, or fails the test there.
    Hwnd start(const std::string& program, const std::string& title, const std::string& windowClass = "*",
        const std::string& folder = std::string());
    // Waits until the program's window of that title (UTF-8) is on the X
    // display and gives it the X input focus, so that keys reach the
    // program; false if none comes. Wine gives it the focus itself, but
    // not when it activates the window before the X server shows it.
    bool focusOnDisplay(const std::string& title) const;
    // Presses keys, by xdotool's names, where the focus is.
    void keys(const std::string& names) const;
    // A click at x, y within the window.
    void click(const Hwnd& window, int x, int y) const;

    const XDisplay& display() const { return *m_display; }
    Probe& probe() const { return SharedProbe(); }
    CodePage codePage() const { return std::get<1>(GetParam()); }

    TempFolder m_folder;
    Process m_program;
    std::string m_programPath; // the copy that start ran

private:
    const XDisplay* m_display = nullptr;
    std::string m_title;
};

std::string WineName(const testing::TestParamInfo<std::tuple<WindowManager, CodePage>>& row);

#define K731_WINE_DESKTOPS                                                                                             \
    testing::Combine(testing::Values(WindowManager::None, WindowManager::Openbox),                                     \
        testing::Values(CodePage::Japanese, CodePage::Western))
