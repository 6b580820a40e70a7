#include "LineFile.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "FileOs.h"

namespace {

constexpr std::size_t kChunk = std::size_t { 64 } * 1024;

// Temporary files are named ".k731-" + 8 letters or digits + ".tmp": short
// enough beside a file of any name, and told apart from every other file.
constexpr std::string_view kTemporaryPrefix = ".k731-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kKeyCharacters = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kKeyLength = 8;
constexpr int kNameAttempts = 32;

// A file descriptor closed when it goes out of scope, unless closed before.
class Descriptor final {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            fileos::Close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return m_fd; }
    bool close() { return fileos::Close(std::exchange(m_fd, -1)); }

private:
    int m_fd;
};

// Only a name that no other file takes matters, and the exclusive creation
// makes sure of it; the key only makes a clash unlikely.
std::string temporaryKey()
{
    static std::uint64_t counter = 0;
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
        ^ (++counter * 0x9E3779B97F4A7C15ULL) ^ reinterpret_cast<std::uintptr_t>(&counter);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    std::string key;
    for (std::size_t i = 0; i < kKeyLength; ++i, x /= kKeyCharacters.size())
        key += kKeyCharacters[x % kKeyCharacters.size()];
    return key;
}

int createTemporary(const std::string& folder, const std::string& path, std::string& tempPath, int& hold)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        tempPath = folder;
        tempPath.append(kTemporaryPrefix).append(temporaryKey()).append(kTemporarySuffix);
        const int fd = fileos::CreateNew(tempPath, path, hold);
        if (fd != fileos::kNameTaken)
            return fd;
    }
    return -1;
}

bool writeFromStart(int fd, const std::string& text, Durability durability)
{
    return fileos::SeekTo(fd, 0) && fileos::WriteAll(fd, text.data(), text.size())
        && fileos::Resize(fd, static_cast<long long>(text.size()))
        && (durability == Durability::Cached || fileos::FlushToDisk(fd));
}

bool readWhole(int fd, std::string& content)
{
    const long long size = fileos::SizeOf(fd);
    if (size < 0)
        return false;
    content.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < content.size()) {
        const long long n = fileos::ReadSome(fd, content.data() + got, content.size() - got);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    return true;
}

// Opened again, since the failure may have been the close.
void putBack(const std::string& path, const std::string& old, Durability durability, InPlaceFailure inPlaceFailure)
{
    if (inPlaceFailure == InPlaceFailure::Emptied) {
        const Descriptor emptied(fileos::OpenForRewrite(path));
        return;
    }
    Descriptor file(fileos::OpenForUpdate(path));
    if (file.fd() >= 0)
        writeFromStart(file.fd(), old, durability);
}

// The old content is overwritten from the start, not truncated first, so
// that putting it back needs no space that it did not have.
bool rewriteInPlace(
    const std::string& path, const std::string& text, Durability durability, InPlaceFailure inPlaceFailure)
{
    const bool restore = inPlaceFailure == InPlaceFailure::Restored;
    Descriptor file(restore ? fileos::OpenForUpdate(path) : fileos::OpenForRewrite(path));
    if (file.fd() < 0)
        return false;
    std::string old;
    if (restore && !readWhole(file.fd(), old))
        return false;
    const bool written = writeFromStart(file.fd(), text, durability);
    if (file.close() && written)
        return true;
    putBack(path, old, durability, inPlaceFailure);
    return false;
}

bool writeNew(int fd, const std::string& text, Durability durability)
{
    return fileos::WriteAll(fd, text.data(), text.size())
        && (durability == Durability::Cached || fileos::FlushToDisk(fd));
}

// The first LF from from on, or to: memchr, since lines are scanned byte
// by byte for nothing else.
const char* lineEnd(const char* from, const char* to)
{
    const void* found = std::memchr(from, '\n', static_cast<std::size_t>(to - from));
    return found ? static_cast<const char*>(found) : to;
}

// The line's bytes without its CRs: nearly always one, just before the LF.
void takeWithoutCr(std::string& line, const char* from, const char* to)
{
    if (to != from && to[-1] == '\r')
        --to;
    line.assign(from, to);
    if (std::memchr(line.data(), '\r', line.size()))
        std::erase(line, '\r');
}

} // namespace

LineReader::~LineReader()
{
    if (m_fd >= 0)
        fileos::Close(m_fd);
}

bool LineReader::open(const std::string& path)
{
    m_buffer.resize(kChunk);
    m_fd = fileos::OpenForRead(path);
    return m_fd >= 0;
}

// Moves what is left of the buffer to its front and reads into the rest.
bool LineReader::fill()
{
    std::copy(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_pos),
        m_buffer.begin() + static_cast<std::ptrdiff_t>(m_end), m_buffer.begin());
    m_end -= m_pos;
    m_pos = 0;
    const long long n = fileos::ReadSome(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (n < 0)
        return false;
    m_end += static_cast<std::size_t>(n);
    m_offset += n;
    m_eof = n == 0;
    return true;
}

bool LineReader::readLine(std::string& line)
{
    return readLine(line, std::string::npos) == LineRead::Read;
}

LineRead LineReader::readLine(std::string& line, std::size_t maxLength)
{
    line.clear();
    if (m_fd < 0)
        return LineRead::Failed;
    try {
        std::size_t scanned = m_pos;
        for (;;) {
            const char* begin = m_buffer.data();
            const char* held = begin + m_end;
            const char* end = lineEnd(begin + scanned, held);
            if (end != held || m_eof) {
                takeWithoutCr(line, begin + m_pos, end);
                m_pos = static_cast<std::size_t>(end - begin) + (end != held ? 1 : 0);
                if (line.size() <= maxLength)
                    return LineRead::Read;
                std::string().swap(line);
                return LineRead::TooLong;
            }
            if (m_pos == 0 && m_end == m_buffer.size()) {
                const LineRead read = readLongLine(line, maxLength);
                if (read != LineRead::Read)
                    std::string().swap(line); // not the part read before the failure
                return read;
            }
            scanned = m_end - m_pos;
            if (!fill())
                return LineRead::Failed;
        }
    } catch (const std::bad_alloc&) {
        std::string().swap(line);
        return LineRead::Failed;
    }
}

// A line longer than the buffer is measured first and then read into exactly
// that much memory: growing it as it is read would hold up to three times
// its length at the moment it grows.
LineRead LineReader::readLongLine(std::string& line, std::size_t maxLength)
{
    const long long start = m_offset - static_cast<long long>(m_end);
    std::size_t length = 0;
    if (!measureLongLine(length, maxLength))
        return LineRead::Failed;
    if (length > maxLength)
        return LineRead::TooLong;
    if (!fileos::SeekTo(m_fd, start))
        return LineRead::Failed;
    m_offset = start;
    m_pos = m_end = 0;
    m_eof = false;
    line.reserve(length);
    for (;;) {
        if (!fill())
            return LineRead::Failed;
        const char* begin = m_buffer.data();
        const char* held = begin + m_end;
        const char* end = lineEnd(begin, held);
        std::copy_if(begin, end, std::back_inserter(line), [](char c) { return c != '\r'; });
        m_pos = static_cast<std::size_t>(end - begin) + (end != held ? 1 : 0);
        if (end != held || m_eof)
            return LineRead::Read;
    }
}

// The buffer is full and holds no line end: reads on to the line's end, or
// until the line, without its CRs, is known to be longer than maxLength.
bool LineReader::measureLongLine(std::size_t& length, std::size_t maxLength)
{
    const auto withoutCr = [](const char* from, const char* to) {
        return static_cast<std::size_t>(to - from) - static_cast<std::size_t>(std::count(from, to, '\r'));
    };
    length = withoutCr(m_buffer.data(), m_buffer.data() + m_end);
    while (length <= maxLength) {
        const long long n = fileos::ReadSome(m_fd, m_buffer.data(), m_buffer.size());
        if (n <= 0)
            return n == 0;
        const char* begin = m_buffer.data();
        const char* held = begin + n;
        const char* end = lineEnd(begin, held);
        length += withoutCr(begin, end);
        if (end != held)
            return true;
    }
    return true;
}

bool FileExists(const std::string& path)
{
    return fileos::KindOf(path) == fileos::Kind::Regular;
}

Presence FilePresence(const std::string& path)
{
    switch (fileos::KindOf(path)) {
    case fileos::Kind::Regular:
        return Presence::Present;
    case fileos::Kind::Unknown:
        return Presence::Unknown;
    case fileos::Kind::None:
    case fileos::Kind::Other:
        break;
    }
    return Presence::Absent;
}

void DeleteFileIfExists(const std::string& path)
{
    if (FileExists(path))
        fileos::Remove(path);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    return fileos::Replace(from, to);
}

void AppendLine(std::string& text, std::string_view line)
{
    text.append(line).append("\r\n");
}

// Everything that needs memory is made before the temporary file, so that
// nothing fails between its creation and its removal or its rename.
bool ReplaceFileText(
    const std::string& path, const std::string& text, Durability durability, InPlaceFailure inPlaceFailure)
{
    const std::string folder = FolderOf(path);
    std::string tempPath;
    int hold = -1;
    const int fd = createTemporary(folder, path, tempPath, hold);
    if (fd < 0)
        return rewriteInPlace(path, text, durability, inPlaceFailure);
    // Held while it is written, so that a copy started on another desktop
    // does not take it for one left by a kill.
    if (!writeNew(fd, text, durability)) {
        fileos::Close(fd);
        fileos::Remove(tempPath);
        fileos::Release(hold);
        return false;
    }
    if (!fileos::CloseAndReplace(fd, hold, tempPath, path)) {
        fileos::Remove(tempPath);
        return false;
    }
    // The new file is in place and every reader sees it; a folder that cannot
    // be flushed leaves only its survival of a power cut open.
    if (durability == Durability::Flushed)
        fileos::FlushFolder(folder);
    return true;
}

void MakeDurable(const std::string& path)
{
    try {
        const std::string folder = FolderOf(path);
        if (fileos::FlushFile(path))
            fileos::FlushFolder(folder);
    } catch (const std::bad_alloc&) {
        // Left to the system's cache, as it was.
    }
}

bool IsTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefix.size() + kKeyLength + kTemporarySuffix.size()
        || !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return false;
    const std::string_view key = name.substr(kTemporaryPrefix.size(), kKeyLength);
    return key.find_first_not_of(kKeyCharacters) == std::string_view::npos;
}

void RemoveStaleTemporaries(const std::string& folder)
{
    try {
        for (const std::string& name : fileos::FolderEntries(folder)) {
            if (IsTemporaryName(name))
                fileos::RemoveUnheld(folder + name);
        }
    } catch (const std::bad_alloc&) {
        // They stay until the next start.
    }
}

std::string ExecutablePath()
{
    return fileos::ExecutablePath();
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = fileos::LastSeparator(path);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReplaceExtension(const std::string& path, const std::string& extension)
{
    const std::size_t nameStart = FolderOf(path).size();
    const std::size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}
