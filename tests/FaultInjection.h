#pragma once

// A double of the operating system under the file operations: the real
// calls, any one of which can be made to fail, with the allocations of the
// same run (operator new) counted among them. It also counts the bytes the
// program holds, for the bounds on memory.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

enum class Call {
    Open,
    Stat,
    Fstat,
    Read,
    Write,
    Seek,
    Truncate,
    Chmod,
    Fsync, // of a file
    FolderFsync,
    Close,
    Lock,
    Rename,
    Unlink,
    List,
    Allocation
};
std::string Name(Call call);

class FaultInjection {
public:
    FaultInjection();
    ~FaultInjection();
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;

    // The calls the action makes, in order.
    std::vector<Call> record(const std::function<void()>& action);
    // Runs the action with its index-th call failing, as the system fails
    // such a call; false if the action made fewer calls.
    bool runFailing(std::size_t index, const std::function<void()>& action);

    // While set, the folder takes no new file: creating a file, renaming
    // and removing are refused, as without write permission on the folder.
    void refuseNewFiles(bool refuse);
    // Called with the path after each successful stat, as if another
    // process acted between the check and what follows.
    void afterStat(std::function<void(const char*)> hook);
};

// The bytes held through operator new now, and the most held since the
// last reset.
std::size_t HeldBytes();
std::size_t PeakHeldBytes();
void ResetPeakHeldBytes();
