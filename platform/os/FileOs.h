#pragma once

// The few file operations of the operating system that line files need,
// on file descriptors. Implemented once for POSIX and once for Windows.

#include <cstddef>
#include <string>

namespace fileos {

int OpenForRead(const std::string& path); // -1 on failure
// A new, empty file in the folder of path, its name returned in tempPath.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath);
long long ReadSome(int fd, char* buffer, std::size_t size); // 0 at the end, -1 on failure
bool WriteAll(int fd, const char* data, std::size_t size);
bool FlushToDisk(int fd);
bool Close(int fd);
// Puts the file at from in place of the file at to, in one step.
bool Replace(const std::string& from, const std::string& to);
bool IsRegularFile(const std::string& path);
void Remove(const std::string& path);
std::string ExecutablePath();
// Index of the last path separator, or npos.
std::size_t LastSeparator(const std::string& path);

} // namespace fileos
