#pragma once

// The built program on an Xvfb display, bare or under a window manager,
// driven with real X input (xdotool) and looked at only from outside: the
// pictures of its windows, what it copies to the clipboard, and its files.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "TempFolder.h"
#include "WindowImage.h"

struct xcb_connection_t;

class DesktopFixture : public testing::TestWithParam<WindowManager> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the preset file, starts the program (with these variables in its
    // environment besides the display) and waits until its palette is drawn;
    // a palette that does not appear fails the test there.
    void startPalette(const std::string& presetFile, const std::vector<std::string>& environment = {});
    // Opens the settings dialog with Alt+S and waits until it is drawn.
    void openSettings();
    // Gives the window the input focus, as a click on its title bar would.
    void activate(const std::string& window) const;
    // Presses keys, by xdotool's names, where the focus is.
    void keys(const std::string& names) const;
    void click(const std::string& window, int x, int y) const;
    WindowImage capture(const std::string& window) const;
    // One of the exchange file's lines: 0 the header, 1 the offset ... 5 the chamfer.
    std::string exchangeLine(int index) const;
    std::string presetFile() const { return ReadBytes(m_folder.file("k731z.dat")); }
    std::string exchangeFile() const { return ReadBytes(m_folder.file("k731.dat")); }
    // Closes the palette with Alt+X and waits for the program to end.
    void closePalette();
    bool managed() const { return GetParam() != WindowManager::None; }
    // The program's window with the title, other than the one excepted, once
    // it can be read; empty if none comes.
    std::string drawnWindow(const std::string& except = std::string()) const;

    struct ConnectionCloser {
        void operator()(xcb_connection_t* connection) const;
    };

    std::unique_ptr<XDisplay> m_display;
    std::unique_ptr<xcb_connection_t, ConnectionCloser> m_keepServer;
    TempFolder m_folder;
    Process m_program;
    std::string m_palette;
    std::string m_dialog;
};

std::string DesktopName(const testing::TestParamInfo<WindowManager>& row);
