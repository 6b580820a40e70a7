#pragma once

// Text files of lines, as both of the program's files are kept: read line by
// line (LF or CR LF, a lone CR dropped, every line past the end empty),
// written with CR LF after every line. Paths are native byte strings.

#include <span>
#include <string>
#include <vector>

class LineReader final {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens for reading; while open, other processes may read but not write.
    bool open(const std::string& path);
    // The next line without its end, or the empty text past the end of the
    // file. False when reading fails.
    bool readLine(std::string& line);

private:
    bool fill();

    int m_fd = -1;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    bool m_eof = false;
};

// True for a file; a folder of that name does not count.
bool FileExists(const std::string& path);
// Deletes the file if there is one; a failure is ignored.
void DeleteFileIfExists(const std::string& path);

enum class Durability {
    Cached, // left to the system's cache, for a file rewritten on every keystroke
    Flushed, // on the disk before it takes the old file's place
};

// Writes the lines to a new file in the same folder and puts it in place of
// the old one only once it is complete, so that a reader sees the old file or
// the new one, never part of either. On failure the old file stays as it was.
bool ReplaceLines(const std::string& path, std::span<const std::string> lines, Durability durability);

// The executable's full path, and that path with its extension replaced.
std::string ExecutablePath();
std::string ReplaceExtension(const std::string& path, const std::string& extension);
std::string FolderOf(const std::string& path); // ends with the separator
