#include "ProgramRun.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "XvfbServer.h"

extern char** environ;

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

int Rounds(int quick, int soak)
{
    const char* mode = std::getenv("K731_SOAK");
    return mode && std::string(mode) == "1" ? soak : quick;
}

void ReportRow(const std::string& desktop, const std::string& figure, const std::string& result)
{
    std::printf("soak-row| %s | %s | %s |\n", desktop.c_str(), figure.c_str(), result.c_str());
    std::fflush(stdout);
}

std::string Shell(const std::string& command, const std::string& display)
{
    const std::string line = (display.empty() ? std::string() : "DISPLAY=" + display + " ") + command + " 2>/dev/null";
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    std::array<char, 4096> buffer {};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    ::pclose(pipe);
    return output;
}

int RunCommand(const std::string& command, const std::string& logPath)
{
    const int status = std::system(("(" + command + ") >" + Quote(logPath) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
    const std::string& stdoutPath, const std::string& stderrPath)
{
    // A variable given replaces the inherited one: the C library's getenv
    // would find the first of two.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const std::string& given : environment) {
        const std::string name = given.substr(0, given.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        env.push_back(given);
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

Process::~Process()
{
    if (running()) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
}

Process::Process(Process&& other) noexcept
    : m_pid(other.m_pid)
    , m_status(other.m_status)
{
    other.m_pid = -1;
}

Process& Process::operator=(Process&& other) noexcept
{
    std::swap(m_pid, other.m_pid);
    std::swap(m_status, other.m_status);
    return *this;
}

bool Process::running()
{
    if (m_pid <= 0 || m_status >= 0)
        return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

int Process::wait(std::chrono::milliseconds limit)
{
    WaitFor([this] { return !running(); }, limit);
    return m_status;
}

void Process::signal(int number)
{
    if (running())
        ::kill(m_pid, number);
}

std::string Name(WindowManager windowManager)
{
    switch (windowManager) {
    case WindowManager::None:
        return "Bare";
    case WindowManager::Openbox:
        return "Openbox";
    case WindowManager::IceWM:
        return "IceWM";
    case WindowManager::Xfwm4:
        return "Xfwm4";
    case WindowManager::Metacity:
        return "Metacity";
    case WindowManager::Fluxbox:
        return "Fluxbox";
    case WindowManager::Dwm:
        return "Dwm";
    }
    return {};
}

void PrintTo(WindowManager windowManager, std::ostream* os)
{
    *os << Name(windowManager);
}

namespace {

// Each in a session of its own, so that what it starts ends with it: Xfwm4
// runs on a message bus of its own, for its settings.
std::vector<std::string> windowManagerCommand(WindowManager windowManager)
{
    switch (windowManager) {
    case WindowManager::None:
        break;
    case WindowManager::Openbox:
        return { "setsid", "openbox", "--sm-disable" };
    case WindowManager::IceWM:
        return { "setsid", "icewm" };
    case WindowManager::Xfwm4:
        return { "setsid", "dbus-run-session", "--", "xfwm4", "--compositor=on", "--sm-client-disable" };
    case WindowManager::Metacity:
        return { "setsid", "metacity", "--sm-disable" };
    case WindowManager::Fluxbox:
        return { "setsid", "fluxbox" };
    case WindowManager::Dwm:
        return { "setsid", "dwm" };
    }
    return {};
}

// A window manager can lose a window mapped while it starts: openbox leaves
// the map request in its queue until some later event wakes it, so under
// load the window stayed unmapped. The manager is ready once it has shown
// a probe window; a probe it lost is closed, which wakes it, and another
// one tried.
bool ShowsAProbeWindow(const std::string& display, const std::vector<std::string>& environment)
{
    const std::string search = "xdotool search --onlyvisible --name '^k731 display probe$'";
    for (int tries = 0; tries < 5; ++tries) {
        Process probe({ FOREIGN_WINDOW_PATH, "k731 display probe" }, environment);
        if (WaitFor([&] { return !Shell(search, display).empty(); }, 2s)) {
            probe.signal(SIGKILL);
            probe.wait();
            return WaitFor([&] { return Shell(search, display).empty(); });
        }
    }
    return false;
}

// What a process on the display is given: the display and its home.
std::vector<std::string> onDisplay(const std::string& display, const TestHome& home)
{
    std::vector<std::string> environment = home.environment();
    environment.push_back("DISPLAY=" + display);
    return environment;
}

} // namespace

XDisplay::XDisplay(WindowManager windowManager)
    : m_windowManager(windowManager)
{
    // Without -noreset the server resets whenever its last client leaves, as
    // each xdotool or xprop of a test does on a bare display, and a program
    // that connects during the reset fails to start.
    const std::string name = StartXvfb({ "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset" }, m_server);
    if (name.empty())
        return;
    if (windowManager != WindowManager::None) {
        m_windowManagerProcess = Process(windowManagerCommand(windowManager), onDisplay(name, m_home));
        // The check window shows the manager has taken the screen (a probe mapped
        // before that would show without it); the probe shows it takes windows in.
        if (!WaitFor([&] {
                return Shell("xprop -root _NET_SUPPORTING_WM_CHECK", name).find("window id") != std::string::npos;
            })
            || !ShowsAProbeWindow(name, onDisplay(name, m_home)))
            return;
    }
    m_name = name;
}

// The window manager's session ends whole, before the server.
XDisplay::~XDisplay()
{
    if (m_windowManagerProcess.running())
        ::kill(-m_windowManagerProcess.pid(), SIGKILL);
}

std::vector<std::string> XDisplay::environment() const
{
    return onDisplay(m_name, m_home);
}

std::string XDisplay::shell(const std::string& command) const
{
    std::string assignments;
    for (const std::string& variable : m_home.environment())
        assignments
            += variable.substr(0, variable.find('=') + 1) + Quote(variable.substr(variable.find('=') + 1)) + " ";
    return Shell(assignments + command, m_name);
}

std::string VisibleWindow(const XDisplay& display, pid_t pid, const std::string& title, const std::string& except)
{
    const std::string ids
        = display.shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name Tovel");
    for (std::size_t start = 0; start < ids.size();) {
        const std::size_t end = ids.find('\n', start);
        const std::string id = ids.substr(start, end - start);
        if (!id.empty() && id != except && display.shell("xdotool getwindowname " + id) == title + "\n")
            return id;
        start = end == std::string::npos ? ids.size() : end + 1;
    }
    return {};
}
