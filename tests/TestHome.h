#pragma once

// A home of its own for the processes of one test display, in the build
// tree: what they write there (Qt's D-Bus session files, a window manager's
// cache and settings) stays out of the user's home, and each display's
// processes meet only their own.

#include <string>
#include <vector>

class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    // HOME, with XDG_RUNTIME_DIR beside it; both are the user's alone (0700).
    const std::string& home() const { return m_home; }
    const std::string& runtime() const { return m_runtime; }
    // HOME, XDG_RUNTIME_DIR and the XDG base folders, all inside this home,
    // as NAME=VALUE for a process.
    std::vector<std::string> environment() const;

private:
    std::string m_folder;
    std::string m_home;
    std::string m_runtime;
};
