#include "LineFile.h"

#include <algorithm>

#include "FileOs.h"

namespace {

constexpr std::size_t kChunk = std::size_t { 64 } * 1024;

std::string joinLines(std::span<const std::string> lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool writeAndClose(int fd, const std::string& text, Durability durability)
{
    bool ok = fileos::WriteAll(fd, text.data(), text.size());
    if (ok && durability == Durability::Flushed)
        ok = fileos::FlushToDisk(fd);
    return fileos::Close(fd) && ok;
}

} // namespace

LineReader::~LineReader()
{
    if (m_fd >= 0)
        fileos::Close(m_fd);
}

bool LineReader::open(const std::string& path)
{
    m_fd = fileos::OpenForRead(path);
    return m_fd >= 0;
}

bool LineReader::fill()
{
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_pos));
    m_pos = 0;
    const std::size_t old = m_buffer.size();
    m_buffer.resize(old + kChunk);
    const long long n = fileos::ReadSome(m_fd, m_buffer.data() + old, kChunk);
    m_buffer.resize(old + static_cast<std::size_t>(std::max(n, 0LL)));
    m_eof = n == 0;
    return n >= 0;
}

bool LineReader::readLine(std::string& line)
{
    line.clear();
    if (m_fd < 0)
        return false;
    std::size_t scanned = m_pos;
    for (;;) {
        const auto begin = m_buffer.begin();
        const auto end = std::find(begin + static_cast<std::ptrdiff_t>(scanned), m_buffer.end(), '\n');
        if (end != m_buffer.end() || m_eof) {
            std::copy_if(begin + static_cast<std::ptrdiff_t>(m_pos), end, std::back_inserter(line),
                [](char c) { return c != '\r'; });
            m_pos = static_cast<std::size_t>(end - begin) + (end != m_buffer.end() ? 1 : 0);
            return true;
        }
        scanned = m_buffer.size() - m_pos;
        if (!fill())
            return false;
    }
}

bool FileExists(const std::string& path)
{
    return fileos::IsRegularFile(path);
}

void DeleteFileIfExists(const std::string& path)
{
    if (FileExists(path))
        fileos::Remove(path);
}

bool ReplaceLines(const std::string& path, std::span<const std::string> lines, Durability durability)
{
    std::string tempPath;
    const int fd = fileos::CreateTemporaryBeside(path, tempPath);
    if (fd < 0)
        return false;
    if (writeAndClose(fd, joinLines(lines), durability) && fileos::Replace(tempPath, path))
        return true;
    fileos::Remove(tempPath);
    return false;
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
