#pragma once

// The few file operations of the operating system that line files need,
// on file descriptors. Implemented once for POSIX and once for Windows.

#include <cstddef>
#include <string>
#include <vector>

namespace fileos {

// Each open takes only a regular file, and none waits: a FIFO in the file's
// place fails at once instead of waiting for a writer or a reader.
int OpenForRead(const std::string& path); // -1 on failure
int OpenForUpdate(const std::string& path); // read and write, the content kept
int OpenForRewrite(const std::string& path); // write; created, or emptied if it exists

// Returned by CreateNew when a file of that name exists already, or is
// being removed by another process.
constexpr int kNameTaken = -2;
// A new, empty file at path, with the permission bits of the file at modeOf
// (set-id and sticky bits dropped), or the usual ones when there is none.
// The file is held, so that RemoveUnheld in another process leaves it be,
// until CloseAndReplace or Release: on POSIX through hold, a descriptor of
// its own (-1 where the file system has no locks); on Windows while the
// file is open, and hold is -1.
int CreateNew(const std::string& path, const std::string& modeOf, int& hold);
void Release(int hold);

long long ReadSome(int fd, char* buffer, std::size_t size); // 0 at the end, -1 on failure
bool WriteAll(int fd, const char* data, std::size_t size);
long long SizeOf(int fd); // -1 on failure
bool SeekTo(int fd, long long offset);
bool Resize(int fd, long long size);
bool FlushToDisk(int fd);
bool Close(int fd);

// Puts the file at from in place of the file at to, in one step.
bool Replace(const std::string& from, const std::string& to);
// Closes a file made by CreateNew and puts it in place of the file at to,
// still held until it is there (on POSIX; Windows moves no open file), then
// lets go of it. False if the close or the move fails; both descriptors are
// closed in every case.
bool CloseAndReplace(int fd, int hold, const std::string& from, const std::string& to);
// Puts a file that is not open on the disk.
bool FlushFile(const std::string& path);
// Puts a folder's entries on the disk, so that a rename in it survives a
// power cut; where the system does that itself, nothing is done.
bool FlushFolder(const std::string& folder);

enum class Kind { None, Regular, Other, Unknown }; // Unknown: the system could not tell
Kind KindOf(const std::string& path);
void Remove(const std::string& path);
// Removes the file unless a process holds it (see CreateNew), or when it
// cannot tell.
void RemoveUnheld(const std::string& path);
// The names in a folder; none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

// The executable's full path, or empty when it cannot be had.
std::string ExecutablePath();
// Index of the last path separator, or npos.
std::size_t LastSeparator(const std::string& path);

} // namespace fileos
