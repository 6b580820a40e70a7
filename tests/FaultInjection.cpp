#include "FaultInjection.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <new>

#include <fcntl.h>
#include <malloc.h>

#include "SystemCalls.h"

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

struct State {
    bool armed = false;
    std::size_t next = 0;
    std::size_t failAt = kNever;
    bool fired = false;
    std::array<Call, 1 << 14> log {};
    std::size_t logged = 0;
    bool refuseNewFiles = false;
    std::function<void(const char*)> afterStat;
    fileos::SystemCalls real {};
    std::atomic<std::size_t> held = 0;
    std::atomic<std::size_t> peak = 0;
};

// Reached from operator new too, so built on first use and never freed.
State& state()
{
    static State* const instance = [] {
        void* memory = std::malloc(sizeof(State));
        if (!memory)
            std::abort();
        return ::new (memory) State();
    }();
    return *instance;
}

// Counts the call while armed; true when it is the one to fail.
bool failsNow(Call call)
{
    State& s = state();
    if (!s.armed)
        return false;
    if (s.logged < s.log.size())
        s.log[s.logged++] = call;
    if (s.next++ != s.failAt)
        return false;
    s.fired = true;
    return true;
}

int failWith(int error)
{
    errno = error;
    return -1;
}

bool exists(const char* path)
{
    struct stat status { };
    return state().real.statPath(path, &status) == 0;
}

const fileos::SystemCalls kDouble = {
    [](const char* path, int flags, mode_t mode) {
        if (failsNow(Call::Open))
            return failWith(EACCES);
        const bool creates = (flags & O_CREAT) != 0 && ((flags & O_EXCL) != 0 || !exists(path));
        if (state().refuseNewFiles && creates)
            return failWith(EACCES);
        return state().real.open(path, flags, mode);
    },
    [](const char* path, struct stat* status) {
        if (failsNow(Call::Stat))
            return failWith(EIO);
        const int result = state().real.statPath(path, status);
        if (result == 0 && state().afterStat)
            state().afterStat(path);
        return result;
    },
    [](int fd, struct stat* status) { return failsNow(Call::Fstat) ? failWith(EIO) : state().real.fstat(fd, status); },
    [](int fd, void* buffer, std::size_t size) -> ssize_t {
        return failsNow(Call::Read) ? failWith(EIO) : state().real.read(fd, buffer, size);
    },
    // A failing write has written part of its bytes, as when the disk fills.
    [](int fd, const void* data, std::size_t size) -> ssize_t {
        if (!failsNow(Call::Write))
            return state().real.write(fd, data, size);
        [[maybe_unused]] const ssize_t part = state().real.write(fd, data, size / 2);
        return failWith(ENOSPC);
    },
    [](int fd, off_t offset, int whence) -> off_t {
        return failsNow(Call::Seek) ? failWith(EIO) : state().real.lseek(fd, offset, whence);
    },
    [](int fd, off_t size) { return failsNow(Call::Truncate) ? failWith(EIO) : state().real.ftruncate(fd, size); },
    [](int fd, mode_t mode) { return failsNow(Call::Chmod) ? failWith(EPERM) : state().real.fchmod(fd, mode); },
    [](int fd) {
        struct stat status { };
        const bool folder = state().real.fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
        return failsNow(folder ? Call::FolderFsync : Call::Fsync) ? failWith(EIO) : state().real.fsync(fd);
    },
    // The descriptor is released even when closing fails.
    [](int fd) {
        const bool fails = failsNow(Call::Close);
        const int result = state().real.close(fd);
        return fails ? failWith(EIO) : result;
    },
    // A lock that fails as on a file system without locks; EWOULDBLOCK, a
    // lock that another process holds, is a process test's.
    [](int fd, int operation) { return failsNow(Call::Lock) ? failWith(ENOLCK) : state().real.flock(fd, operation); },
    [](const char* from, const char* to) {
        if (failsNow(Call::Rename) || state().refuseNewFiles)
            return failWith(EACCES);
        return state().real.rename(from, to);
    },
    [](const char* path) {
        if (failsNow(Call::Unlink) || state().refuseNewFiles)
            return failWith(EACCES);
        return state().real.unlink(path);
    },
    [](const char* path) -> DIR* {
        if (failsNow(Call::List)) {
            errno = EACCES;
            return nullptr;
        }
        return state().real.opendir(path);
    },
    [](const char* path, char* buffer, std::size_t size) { return state().real.readlink(path, buffer, size); },
    [](unsigned long type) { return state().real.getauxval(type); },
    [](char* buffer, std::size_t size) { return state().real.getcwd(buffer, size); },
};

// Disarms when the action returns or throws.
class Armed final {
public:
    explicit Armed(std::size_t failAt)
    {
        State& s = state();
        s.next = 0;
        s.logged = 0;
        s.fired = false;
        s.failAt = failAt;
        s.armed = true;
    }
    ~Armed() { state().armed = false; }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
};

void count(std::ptrdiff_t bytes)
{
    State& s = state();
    const std::size_t now = s.held += static_cast<std::size_t>(bytes);
    std::size_t peak = s.peak;
    while (now > peak && !s.peak.compare_exchange_weak(peak, now)) { }
}

} // namespace

std::string Name(Call call)
{
    switch (call) {
    case Call::Open:
        return "open";
    case Call::Stat:
        return "stat";
    case Call::Fstat:
        return "fstat";
    case Call::Read:
        return "read";
    case Call::Write:
        return "write";
    case Call::Seek:
        return "lseek";
    case Call::Truncate:
        return "ftruncate";
    case Call::Chmod:
        return "fchmod";
    case Call::Fsync:
        return "fsync";
    case Call::FolderFsync:
        return "fsync of a folder";
    case Call::Close:
        return "close";
    case Call::Lock:
        return "flock";
    case Call::Rename:
        return "rename";
    case Call::Unlink:
        return "unlink";
    case Call::List:
        return "opendir";
    case Call::Allocation:
        return "allocation";
    }
    return "?";
}

FaultInjection::FaultInjection()
{
    state().real = fileos::Calls();
    fileos::Calls() = kDouble;
}

FaultInjection::~FaultInjection()
{
    fileos::Calls() = state().real;
    state().refuseNewFiles = false;
    state().afterStat = nullptr;
}

std::vector<Call> FaultInjection::record(const std::function<void()>& action)
{
    {
        const Armed armed(kNever);
        action();
    }
    return { state().log.begin(), state().log.begin() + static_cast<std::ptrdiff_t>(state().logged) };
}

bool FaultInjection::runFailing(std::size_t index, const std::function<void()>& action)
{
    {
        const Armed armed(index);
        action();
    }
    return state().fired;
}

void FaultInjection::refuseNewFiles(bool refuse)
{
    state().refuseNewFiles = refuse;
}

void FaultInjection::afterStat(std::function<void(const char*)> hook)
{
    state().afterStat = std::move(hook);
}

std::size_t HeldBytes()
{
    return state().held;
}

std::size_t PeakHeldBytes()
{
    return state().peak;
}

void ResetPeakHeldBytes()
{
    state().peak = state().held.load();
}

// Every allocation of the test program goes through these.
void* operator new(std::size_t size)
{
    if (failsNow(Call::Allocation))
        throw std::bad_alloc();
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (!memory)
        throw std::bad_alloc();
    count(static_cast<std::ptrdiff_t>(malloc_usable_size(memory)));
    return memory;
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* memory) noexcept
{
    if (!memory)
        return;
    count(-static_cast<std::ptrdiff_t>(malloc_usable_size(memory)));
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    operator delete(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    operator delete(memory);
}
