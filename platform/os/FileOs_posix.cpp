#include "FileOs.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/file.h>
#include <unistd.h>

#include "SystemCalls.h"

namespace fileos {

SystemCalls& Calls()
{
    static SystemCalls calls = {
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](const char* path, struct stat* status) { return ::stat(path, status); },
        [](int fd, struct stat* status) { return ::fstat(fd, status); },
        [](int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); },
        [](int fd, off_t size) { return ::ftruncate(fd, size); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](int fd, int operation) { return ::flock(fd, operation); },
        [](const char* from, const char* to) { return std::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
        [](const char* path) { return ::opendir(path); },
        [](const char* path, char* buffer, std::size_t size) { return ::readlink(path, buffer, size); },
        [](unsigned long type) { return ::getauxval(type); },
        [](char* buffer, std::size_t size) { return ::getcwd(buffer, size); },
    };
    return calls;
}

namespace {

// O_NONBLOCK makes the open of a FIFO return at once; for a regular file,
// the only kind kept, it changes nothing.
int openRegular(const std::string& path, int flags)
{
    const int fd = Calls().open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat status { };
    if (Calls().fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        Calls().close(fd);
        return -1;
    }
    return fd;
}

// The path the program was started with, made absolute; empty when there is none.
std::string startedPath()
{
    const auto* started = reinterpret_cast<const char*>(Calls().getauxval(AT_EXECFN));
    if (!started || *started == '\0')
        return {};
    if (*started == '/')
        return started;
    const auto release = [](char* text) { std::free(text); };
    const std::unique_ptr<char, decltype(release)> folder(Calls().getcwd(nullptr, 0), release);
    if (!folder || *folder.get() != '/')
        return {};
    return std::string(folder.get()) + "/" + started;
}

} // namespace

int OpenForRead(const std::string& path)
{
    return openRegular(path, O_RDONLY);
}

int OpenForUpdate(const std::string& path)
{
    return openRegular(path, O_RDWR);
}

int OpenForRewrite(const std::string& path)
{
    return openRegular(path, O_WRONLY | O_CREAT | O_TRUNC);
}

// The hold is an flock on a read-only descriptor of its own, whose close
// after the rename is no write to the file. Another process's clean-up that
// took the lock first removes the file while it holds it; found locked or
// gone, the name is given up. A file system without locks leaves the file
// unheld, and written all the same.
int CreateNew(const std::string& path, const std::string& modeOf, int& hold)
{
    // Created with the usual mode, which the system derives from the umask.
    const int fd = Calls().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    hold = -1;
    if (fd < 0)
        return errno == EEXIST ? kNameTaken : -1;
    hold = Calls().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    bool contested = hold < 0 && errno == ENOENT;
    if (hold >= 0) {
        struct stat made { };
        contested = (Calls().flock(hold, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            || (Calls().fstat(hold, &made) == 0 && made.st_nlink == 0);
    }
    if (contested) {
        Release(std::exchange(hold, -1));
        Calls().close(fd);
        return kNameTaken;
    }
    struct stat old { };
    if (Calls().statPath(modeOf.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        Calls().fchmod(fd, old.st_mode & 0777);
    return fd;
}

long long ReadSome(int fd, char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t n = Calls().read(fd, buffer, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = Calls().write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

long long SizeOf(int fd)
{
    struct stat status { };
    return Calls().fstat(fd, &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

bool SeekTo(int fd, long long offset)
{
    return Calls().lseek(fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

bool Resize(int fd, long long size)
{
    return Calls().ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool FlushToDisk(int fd)
{
    return Calls().fsync(fd) == 0;
}

bool Close(int fd)
{
    return Calls().close(fd) == 0;
}

bool Replace(const std::string& from, const std::string& to)
{
    return Calls().rename(from.c_str(), to.c_str()) == 0;
}

void Release(int hold)
{
    if (hold >= 0)
        Calls().close(hold);
}

bool CloseAndReplace(int fd, int hold, const std::string& from, const std::string& to)
{
    const bool replaced = Calls().close(fd) == 0 && Replace(from, to);
    Release(hold);
    return replaced;
}

// fsync needs no write access, so a file made read-only is flushed too.
bool FlushFile(const std::string& path)
{
    const int fd = OpenForRead(path);
    if (fd < 0)
        return false;
    const bool flushed = Calls().fsync(fd) == 0;
    return Calls().close(fd) == 0 && flushed;
}

bool FlushFolder(const std::string& folder)
{
    const int fd = Calls().open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool flushed = Calls().fsync(fd) == 0;
    return Calls().close(fd) == 0 && flushed;
}

Kind KindOf(const std::string& path)
{
    struct stat status { };
    if (Calls().statPath(path.c_str(), &status) == 0)
        return S_ISREG(status.st_mode) ? Kind::Regular : Kind::Other;
    return errno == ENOENT || errno == ENOTDIR ? Kind::None : Kind::Unknown;
}

void Remove(const std::string& path)
{
    Calls().unlink(path.c_str());
}

// Removed while locked, so that a writer that locks it later finds it gone.
void RemoveUnheld(const std::string& path)
{
    const int fd = Calls().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (Calls().flock(fd, LOCK_EX | LOCK_NB) == 0)
        Calls().unlink(path.c_str());
    Calls().close(fd);
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    const auto release = [](DIR* dir) { ::closedir(dir); };
    const std::unique_ptr<DIR, decltype(release)> dir(Calls().opendir(folder.c_str()), release);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get()))
        names.emplace_back(entry->d_name);
    return names;
}

std::string ExecutablePath()
{
    // Without /proc, or for a path too long for the system to give, the
    // path the program was started with stands in.
    std::vector<char> buffer(PATH_MAX);
    const ssize_t n = Calls().readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n > 0 && static_cast<std::size_t>(n) < buffer.size() && buffer[0] == '/')
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    return startedPath();
}

std::size_t LastSeparator(const std::string& path)
{
    return path.find_last_of('/');
}

} // namespace fileos
