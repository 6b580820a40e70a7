#pragma once

// The few file operations of the operating system that line files need,
// on file descriptors. Implemented once for POSIX and once for Windows.

#include <cstddef>
#include <string>

namespace fileos {

int openForRead(const std::string& path); // -1 on failure
// A new, empty file in the folder of path, its name returned in tempPath.
int createTemporaryBeside(const std::string& path, std::string& tempPath);
long long readSome(int fd, char* buffer, std::size_t size); // 0 at the end, -1 on failure
bool writeAll(int fd, const char* data, std::size_t size);
bool flushToDisk(int fd);
bool close(int fd);
// Puts the file at from in place of the file at to, in one step.
bool replace(const std::string& from, const std::string& to);
bool isRegularFile(const std::string& path);
void remove(const std::string& path);
std::string executablePath();
// Index of the last path separator, or npos.
std::size_t lastSeparator(const std::string& path);

} // namespace fileos
