#pragma once

// The POSIX calls behind the file operations, reached through one table, so
// that a test or a fuzz target can put a double of the system in their place
// (a call that fails, an fsync that does nothing). Nothing else changes it.

#include <cstddef>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace fileos {

struct SystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    int (*statPath)(const char* path, struct stat* status);
    int (*fstat)(int fd, struct stat* status);
    ssize_t (*read)(int fd, void* buffer, std::size_t size);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    off_t (*lseek)(int fd, off_t offset, int whence);
    int (*ftruncate)(int fd, off_t size);
    int (*fchmod)(int fd, mode_t mode);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*flock)(int fd, int operation);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    DIR* (*opendir)(const char* path);
    ssize_t (*readlink)(const char* path, char* buffer, std::size_t size);
    unsigned long (*getauxval)(unsigned long type);
    char* (*getcwd)(char* buffer, std::size_t size);
};

// The real calls, until someone puts others in their place.
SystemCalls& Calls();

} // namespace fileos
