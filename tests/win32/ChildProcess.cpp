#include "ChildProcess.h"

#include <cstdio>

#include "LineFile.h"
#include "SingleInstance.h"
#include "WindowFixture.h"

namespace {

// An unowned visible window with the caption, as each copy of the palette
// shows one, beside an owned and a hidden one that bear it too.
int showCaptionWindows()
{
    const HWND counted = CreateTestWindow(Api::Wide, kCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, nullptr);
    CreateTestWindow(Api::Wide, kCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, counted);
    CreateTestWindow(Api::Wide, kCaption, WS_OVERLAPPEDWINDOW, 0, nullptr);
    if (!counted)
        return 2;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

int writeBesideExecutable()
{
    const std::string executable = ExecutablePath();
    std::string text;
    AppendLine(text, executable);
    AppendLine(text, ReplaceExtension(executable, ".dat"));
    return ReplaceFileText(FolderOf(executable) + "k731.dat", text, Durability::Cached, InPlaceFailure::Emptied) ? 0
                                                                                                                 : 1;
}

int claimInstance(const std::string& name, const std::string& role)
{
    const platform::InstanceClaim claim = platform::ClaimInstance(name);
    if (claim == platform::InstanceClaim::Won && role == kHoldInstance)
        Sleep(INFINITE);
    if (claim == platform::InstanceClaim::Won && role == kEndInstance) {
        platform::AnnounceEnd(name);
        Sleep(500);
    }
    return static_cast<int>(claim);
}

} // namespace

bool RunChildRole(int argc, char** argv, int& exitCode)
{
    const std::string role = argc >= 2 ? argv[1] : "";
    if (argc == 2 && role == kShowCaptionWindows)
        exitCode = showCaptionWindows();
    else if (argc == 2 && role == kWriteBesideExecutable)
        exitCode = writeBesideExecutable();
    else if (argc == 3 && (role == kClaimInstance || role == kHoldInstance || role == kEndInstance))
        exitCode = claimInstance(argv[2], role);
    else
        return false;
    return true;
}

ChildProcess::ChildProcess(const std::string& executable, const std::string& role)
{
    // Wine now and then fails a start that succeeds when tried again (about one
    // start in a thousand here, silently); a fault of ours fails every try.
    constexpr int kTries = 3;
    for (int tried = 1;; ++tried) {
        std::string commandLine = "\"" + executable + "\" " + role;
        STARTUPINFOA startup {};
        startup.cb = sizeof startup;
        if (CreateProcessA(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                &startup, &m_info))
            return;
        m_startError = GetLastError();
        m_info = {};
        if (tried == kTries)
            return;
        std::fprintf(stderr, "ChildProcess: CreateProcess error %lu, trying again\n", m_startError);
        Sleep(100);
    }
}

ChildProcess::~ChildProcess()
{
    if (!started())
        return;
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(m_info.hProcess, 3);
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

bool ChildProcess::running() const
{
    return started() && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

long ChildProcess::waitForExit()
{
    DWORD code = 0;
    if (!started() || WaitForSingleObject(m_info.hProcess, 60000) != WAIT_OBJECT_0
        || !GetExitCodeProcess(m_info.hProcess, &code))
        return -1;
    return static_cast<long>(code);
}

std::string SelfPath()
{
    char buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return { buffer, length };
}
