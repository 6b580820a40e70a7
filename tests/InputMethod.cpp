#include "InputMethod.h"

#include <filesystem>

namespace {

const std::string kProfile = "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=anthy\n\n"
                             "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                             "[Groups/0/Items/1]\nName=anthy\nLayout=\n\n"
                             "[GroupOrder]\n0=Default\n";

} // namespace

InputMethod::InputMethod(const XDisplay& display)
    : m_display(display)
    , m_busAddress("unix:path=" + m_home.file("bus"))
{
    if (Shell("which fcitx5 fcitx5-remote dbus-daemon >/dev/null && echo found") != "found\n") {
        m_failure = "fcitx5 or dbus-daemon is not installed (scripts/install-deps.sh test installs them)";
        return;
    }
    std::filesystem::create_directories(m_home.file("config/fcitx5"));
    WriteBytes(m_home.file("config/fcitx5/profile"), kProfile);
    // In the display's home, fcitx5 with a configuration of its own.
    std::vector<std::string> environment = display.environment();
    m_bus
        = Process({ "dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + m_busAddress }, environment);
    environment.insert(
        environment.end(), { "DBUS_SESSION_BUS_ADDRESS=" + m_busAddress, "XDG_CONFIG_HOME=" + m_home.file("config") });
    m_fcitx = Process(
        { "fcitx5", "--disable=wayland,waylandim" }, environment, m_home.file("fcitx5.log"), m_home.file("fcitx5.log"));
    // Asked before it owns its name, the bus would start a fcitx5 of its own
    // for the question (D-Bus activation), without this profile, and this one
    // would quit; its group is known once it answers with the profile read.
    if (!WaitFor([&] { return ownsItsName(); }, 20s) || !WaitFor([&] { return remote("-q") == "Default\n"; }, 20s))
        m_failure = "fcitx5 did not start on the test display: " + ReadBytes(m_home.file("fcitx5.log"));
}

std::vector<std::string> InputMethod::environment() const
{
    return { "QT_IM_MODULE=fcitx", "DBUS_SESSION_BUS_ADDRESS=" + m_busAddress };
}

void InputMethod::switchOn() const
{
    remote("-o");
}

bool InputMethod::serves(const std::string& program) const
{
    const std::string call = "dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller "
                             "org.fcitx.Fcitx.Controller1.DebugInfo";
    return WaitFor([&] {
        return m_display.shell("DBUS_SESSION_BUS_ADDRESS=" + Quote(m_busAddress) + " " + call)
                   .find("program:" + program)
            != std::string::npos;
    });
}

bool InputMethod::ownsItsName() const
{
    return m_display
               .shell("dbus-send --bus=" + Quote(m_busAddress)
                   + " --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus"
                     " org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5")
               .find("boolean true")
        != std::string::npos;
}

std::string InputMethod::remote(const std::string& option) const
{
    return m_display.shell("DBUS_SESSION_BUS_ADDRESS=" + Quote(m_busAddress) + " fcitx5-remote " + option);
}
