#include "FileOs.h"

#include <cerrno>
#include <cstdio>

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

// Paths are bytes in the ANSI code page, as GetModuleFileNameA gives them and
// the A functions take them; on a Japanese Windows that is code page 932.

namespace fileos {

namespace {

// Other processes may read the file while it is open, but not write it.
int openRegular(const std::string& path, int flags)
{
    int fd = -1;
    _sopen_s(&fd, path.c_str(), flags | _O_BINARY, _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return -1;
    struct _stat64 status { };
    if (_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int OpenForRead(const std::string& path)
{
    return openRegular(path, _O_RDONLY);
}

int OpenForUpdate(const std::string& path)
{
    return openRegular(path, _O_RDWR);
}

int OpenForRewrite(const std::string& path)
{
    return openRegular(path, _O_WRONLY | _O_CREAT | _O_TRUNC);
}

// Windows keeps no permission bits beyond read-only, so modeOf gives nothing.
// Opened without delete sharing, the file cannot be deleted while it is open.
int CreateNew(const std::string& path, const std::string&, int& hold)
{
    hold = -1;
    int fd = -1;
    const errno_t error
        = _sopen_s(&fd, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (fd >= 0)
        return fd;
    return error == EEXIST ? kNameTaken : -1;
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

long long SizeOf(int fd)
{
    return _filelengthi64(fd);
}

bool SeekTo(int fd, long long offset)
{
    return _lseeki64(fd, offset, SEEK_SET) == offset;
}

bool Resize(int fd, long long size)
{
    return _chsize_s(fd, size) == 0;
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

void Release(int) { }

// An open file cannot be moved, so its hold ends just before the move.
bool CloseAndReplace(int fd, int, const std::string& from, const std::string& to)
{
    return Close(fd) && Replace(from, to);
}

// _commit needs a descriptor open for writing.
bool FlushFile(const std::string& path)
{
    const int fd = OpenForUpdate(path);
    if (fd < 0)
        return false;
    const bool flushed = _commit(fd) == 0;
    return _close(fd) == 0 && flushed;
}

// MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
bool FlushFolder(const std::string&)
{
    return true;
}

Kind KindOf(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? Kind::Regular : Kind::Other;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Kind::None : Kind::Unknown;
}

void Remove(const std::string& path)
{
    DeleteFileA(path.c_str());
}

// A file that another process holds open without delete sharing is not deleted.
void RemoveUnheld(const std::string& path)
{
    DeleteFileA(path.c_str());
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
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
