#pragma once

// An input method on a test display, as a Japanese desktop runs one: fcitx5
// with Anthy, on a session bus of its own, with a profile of its own that
// offers Anthy beside the US keyboard and turns it on with Ctrl+Space.

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TempFolder.h"

class InputMethod {
public:
    explicit InputMethod(const XDisplay& display);
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;

    // Why the input method is not running, or empty once it runs.
    const std::string& failure() const { return m_failure; }
    // The variables a Qt program needs to use it.
    std::vector<std::string> environment() const;
    // Switches it on for the window that has the focus, as its tray menu does.
    void switchOn() const;
    // Whether a window of the program has an input context of its: keys
    // typed there reach it unless the field refuses input methods.
    bool serves(const std::string& program) const;

private:
    bool ownsItsName() const;
    std::string remote(const std::string& option) const;

    const XDisplay& m_display;
    TempFolder m_home;
    std::string m_busAddress;
    Process m_bus;
    Process m_fcitx;
    std::string m_failure;
};
