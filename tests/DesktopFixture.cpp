#include "DesktopFixture.h"

#include <csignal>
#include <filesystem>

#include <xcb/xcb.h>

#include "Require.h"
#include "TestTexts.h"

void DesktopFixture::SetUp()
{
    m_display = std::make_unique<XDisplay>(GetParam());
    ASSERT_TRUE(m_display->ok()) << "no Xvfb display";
    // An X server resets when its last client leaves, and refuses clients
    // meanwhile: without a window manager, a look at the screen just before
    // the program connects would make the program fail to start.
    m_keepServer.reset(xcb_connect(m_display->name().c_str(), nullptr));
    ASSERT_FALSE(xcb_connection_has_error(m_keepServer.get()));
    std::filesystem::copy_file(K731Z_PATH, m_folder.file("k731z"));
}

void DesktopFixture::TearDown()
{
    m_program.signal(SIGTERM);
    m_program.wait();
}

void DesktopFixture::ConnectionCloser::operator()(xcb_connection_t* connection) const
{
    xcb_disconnect(connection);
}

void DesktopFixture::startPalette(const std::string& presetFile, const std::vector<std::string>& environment)
{
    WriteBytes(m_folder.file("k731z.dat"), presetFile);
    std::vector<std::string> variables = m_display->environment();
    variables.insert(variables.end(), environment.begin(), environment.end());
    m_program = Process({ m_folder.file("k731z") }, variables);
    m_palette = Require(drawnWindow(), "the palette on the screen");
    activate(m_palette);
}

void DesktopFixture::openSettings()
{
    activate(m_palette);
    keys("alt+s");
    m_dialog = Require(drawnWindow(m_palette), "the settings dialog on the screen");
    activate(m_dialog);
}

std::string DesktopFixture::drawnWindow(const std::string& except) const
{
    std::string window;
    const bool drawn = WaitFor([&] {
        window = VisibleWindow(*m_display, m_program.pid(), texts::kTitle, except);
        return !window.empty() && !capture(window).empty();
    });
    return drawn ? window : std::string();
}

void DesktopFixture::activate(const std::string& window) const
{
    m_display->shell(managed() ? "xdotool windowactivate --sync " + window : "xdotool windowfocus --sync " + window);
}

void DesktopFixture::keys(const std::string& names) const
{
    m_display->shell("xdotool key --clearmodifiers --delay 4 " + names);
}

void DesktopFixture::click(const std::string& window, int x, int y) const
{
    m_display->shell(
        "xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

WindowImage DesktopFixture::capture(const std::string& window) const
{
    return WindowImage::Capture(m_display->name(), window);
}

std::string DesktopFixture::exchangeLine(int index) const
{
    const std::string bytes = exchangeFile();
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = bytes.find("\r\n", start);
        if (start == std::string::npos)
            return "<no line>";
        start += 2;
    }
    const std::size_t end = bytes.find("\r\n", start);
    return end == std::string::npos ? "<no line>" : bytes.substr(start, end - start);
}

void DesktopFixture::closePalette()
{
    activate(m_palette);
    keys("alt+x");
    EXPECT_EQ(m_program.wait(), 0);
}

std::string DesktopName(const testing::TestParamInfo<WindowManager>& row)
{
    return Name(row.param);
}
