#include "FileOs.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

// Paths are bytes in the ANSI code page, as GetModuleFileNameA gives them and
// the A functions take them; on a Japanese Windows that is code page 932.

namespace fileos {

int OpenForRead(const std::string& path)
{
    int fd = -1;
    _sopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYWR, 0);
    return fd;
}

int CreateTemporaryBeside(const std::string& path, std::string& tempPath)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + ".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
        int fd = -1;
        _sopen_s(&fd, tempPath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYWR, _S_IREAD | _S_IWRITE);
        if (fd >= 0)
            return fd;
    }
    return -1;
}

long long ReadSome(int fd, char* buffer, std::size_t size)
{
    return _read(fd, buffer, static_cast<unsigned>(size));
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const int n = _write(fd, data, static_cast<unsigned>(size));
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FlushToDisk(int fd)
{
    return _commit(fd) == 0;
}

bool Close(int fd)
{
    return _close(fd) == 0;
}

bool Replace(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool IsRegularFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void Remove(const std::string& path)
{
    DeleteFileA(path.c_str());
}

std::string ExecutablePath()
{
    char buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return std::string(buffer, n);
}

// Walks by the ANSI code page's characters: a backslash byte can be the
// second byte of a double-byte character, and a byte that leads one in code
// page 932 (é in José) is a character of its own in code page 1252.
std::size_t LastSeparator(const std::string& path)
{
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size())
            ++i;
        else if (path[i] == '\\' || path[i] == '/')
            last = i;
    }
    return last;
}

} // namespace fileos
