#pragma once

// Text files of lines, as both of the program's files are kept: read line by
// line (LF or CR LF, a lone CR dropped, every line past the end empty),
// written with CR LF after every line. Paths are native byte strings.

#include <string>
#include <string_view>
#include <vector>

enum class LineRead { Read, TooLong, Failed };

class LineReader final {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens a regular file for reading; while open, other processes may read
    // but not write it.
    bool open(const std::string& path);
    // The next line without its end, or the empty text past the end of the
    // file. False, with the line empty, when reading fails or there is not
    // memory enough for the line.
    bool readLine(std::string& line);
    // The same for a line of at most maxLength bytes (its line end not
    // counted): a longer one is not read, and takes no memory; the reader
    // reads no further.
    LineRead readLine(std::string& line, std::size_t maxLength);

private:
    bool fill();
    LineRead readLongLine(std::string& line, std::size_t maxLength);
    bool measureLongLine(std::size_t& length, std::size_t maxLength);

    int m_fd = -1;
    std::vector<char> m_buffer; // one chunk of the file
    std::size_t m_pos = 0; // the next line's start in the buffer
    std::size_t m_end = 0; // the end of what the buffer holds
    long long m_offset = 0; // where in the file the buffer's content ends
    bool m_eof = false;
};

// True for a file; a folder of that name does not count.
bool FileExists(const std::string& path);
// Unknown when the system could not tell, as for a folder that may not be searched.
enum class Presence { Absent, Present, Unknown };
Presence FilePresence(const std::string& path);
// Deletes the file if there is one; a failure is ignored.
void DeleteFileIfExists(const std::string& path);
// Renames a file, in place of any file at to.
bool RenameFile(const std::string& from, const std::string& to);

enum class Durability {
    Cached, // left to the system's cache, for a file rewritten on every keystroke
    Flushed, // on the disk, with its folder entry, before the write returns
};

// What a rewrite in place leaves when it fails part way.
enum class InPlaceFailure {
    Emptied, // an empty file, so that no part of the new content passes for the whole
    Restored, // the old content, put back
};

// Writes the text to a new file in the same folder and puts it in place of
// the old one only once it is complete, so that a reader sees the old file or
// the new one, never part of either; on failure the old file stays as it was.
// Where no new file can be made beside it (a folder that takes no new file),
// the old file is rewritten in place instead.
bool ReplaceFileText(
    const std::string& path, const std::string& text, Durability durability, InPlaceFailure inPlaceFailure);
// Adds a line to a file's text, with its CR LF.
void AppendLine(std::string& text, std::string_view line);

// Puts a file written with Durability::Cached on the disk, with its folder
// entry, so that it survives a power cut. A failure is ignored.
void MakeDurable(const std::string& path);

// The temporary files that replacing leaves behind only when it is cut short
// (a kill, a power cut): their names, and their removal from a folder. One
// that a writer holds, in this or another process, stays.
bool IsTemporaryName(std::string_view name);
void RemoveStaleTemporaries(const std::string& folder);

// The executable's full path (empty when it cannot be had), and that path
// with its extension replaced.
std::string ExecutablePath();
std::string ReplaceExtension(const std::string& path, const std::string& extension);
std::string FolderOf(const std::string& path); // ends with the separator
