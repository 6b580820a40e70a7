#pragma once

// Processes for the tests that run the built program from outside: an Xvfb
// display, with or without a window manager, and copies of the program.

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

#include "TestHome.h"

using namespace std::chrono_literals;

// Waits for the condition, checking every few milliseconds, up to the limit.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s);

// How many rounds a statistical test runs: a few in make test, many in
// make soak (K731_SOAK=1).
int Rounds(int quick, int soak);
// One row of a soak table, printed for scripts/soak-desktop.sh to collect.
void ReportRow(const std::string& desktop, const std::string& figure, const std::string& result);

// Runs a command through the shell on the given display and returns its output.
std::string Shell(const std::string& command, const std::string& display = std::string());
// Runs a command through the shell, its output and errors into the log; its exit status.
int RunCommand(const std::string& command, const std::string& logPath);
// The text as one word of the shell, whatever it holds.
std::string Quote(const std::string& text);

class Process {
public:
    Process() = default;
    // Started with this environment (NAME=VALUE) in place of the inherited
    // variables of those names.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
        const std::string& stdoutPath = "/dev/null", const std::string& stderrPath = "/dev/null");
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;

    pid_t pid() const { return m_pid; }
    bool running();
    // Waits for the process to end; its exit status, or -1 if it did not end in time.
    int wait(std::chrono::milliseconds limit = 10s);
    void signal(int number);

private:
    pid_t m_pid = -1;
    int m_status = -1;
};

// The window managers the process tests run under, besides none, of
// different families, as users' desktops differ: reparenting ones that name
// their frames before a window is mapped (Openbox, IceWM, and Xfwm4 and
// Metacity, which composite), one that names them only after (Fluxbox), and
// one that puts no frame around a window (dwm).
enum class WindowManager { None, Openbox, IceWM, Xfwm4, Metacity, Fluxbox, Dwm };
std::string Name(WindowManager windowManager);
// A table row of desktops prints as its name.
void PrintTo(WindowManager windowManager, std::ostream* os);

class XDisplay {
public:
    explicit XDisplay(WindowManager windowManager);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& name() const { return m_name; }
    WindowManager windowManager() const { return m_windowManager; }
    bool ok() const { return !m_name.empty(); }
    // DISPLAY and the display's own home, for a process started on it.
    std::vector<std::string> environment() const;
    // Runs a command through the shell on the display, in its home.
    std::string shell(const std::string& command) const;

private:
    TestHome m_home;
    Process m_server;
    Process m_windowManagerProcess;
    WindowManager m_windowManager;
    std::string m_name;
};

// The id of the first visible window of the process with this title (UTF-8),
// other than the one excepted, or empty.
std::string VisibleWindow(
    const XDisplay& display, pid_t pid, const std::string& title, const std::string& except = std::string());
