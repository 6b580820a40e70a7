#pragma once

// The test program started again as a second process in one of its roles:
// showing windows as another copy of the palette would, claiming the name
// of the one running copy, or writing beside its own executable as the
// palette writes its exchange file.

#include <string>

#include <windows.h>

inline constexpr char kShowCaptionWindows[] = "--show-caption-windows";
inline constexpr char kWriteBesideExecutable[] = "--write-beside-executable";
// Followed by a name: claims it as a copy of the palette does, and ends with
// the claim's outcome (0 won, 1 lost, 2 unavailable)...
inline constexpr char kClaimInstance[] = "--claim-instance";
// ...or, having won it, holds it until the process is ended...
inline constexpr char kHoldInstance[] = "--hold-instance";
// ...or, having won it, says that it ends, and ends a moment later.
inline constexpr char kEndInstance[] = "--end-instance";

// Runs the role that the command line names; false if it names none.
bool RunChildRole(int argc, char** argv, int& exitCode);

class ChildProcess final {
public:
    // Starts the program at executable (ANSI bytes) in the given role.
    ChildProcess(const std::string& executable, const std::string& role);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_info.hProcess != nullptr; }
    // Why the last try to start failed (GetLastError), or 0.
    DWORD startError() const { return m_startError; }
    bool running() const;
    DWORD id() const { return m_info.dwProcessId; }
    // The exit code, or -1 if the process has not ended within a minute.
    long waitForExit();

private:
    PROCESS_INFORMATION m_info {};
    DWORD m_startError = 0;
};

// This program's own path.
std::string SelfPath();
