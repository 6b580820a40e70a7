/*
 * Starts a helper process and questions it about windows over two pipes, one line of text each
 * way. Each query method builds a request line, sends it through ask, and turns the answer line
 * that readLine returns into handles, numbers or a struct. Titles and texts cross as hex, so that
 * blanks and line breaks in them cannot split a line or a field. Answers carry no mark of their
 * question, so the order of the lines alone pairs them. If the helper did not start or answer,
 * m_out is null and ask returns an empty string, which the parsers turn into empty or zero
 * results.
 */
#include "Probe.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Splits at any run of white space, so no word is empty and an empty answer gives an empty list.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

// Numbers that are missing stay 0: an empty answer gives 0, 0.
std::pair<int, int> pair(const std::string& text)
{
    std::pair<int, int> result { 0, 0 };
    std::sscanf(text.c_str(), "%d %d", &result.first, &result.second);
    return result;
}

} // namespace

// An empty string becomes "-", since no digits at all would leave the request a word short. The
// byte 95 becomes the two characters "95".
std::string Hex(const std::string& bytes)
{
    if (bytes.empty())
        return "-";
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        // Without the cast, a byte from 80 up would be negative where char is signed and index
        // outside the digits.
        text += digits[static_cast<unsigned char>(c) >> 4];
        text += digits[static_cast<unsigned char>(c) & 15];
    }
    return text;
}

// The inverse of Hex: "955c" gives the bytes 95 5C and "-" gives none. A single digit left at the
// end is dropped.
std::string Unhex(const std::string& text)
{
    std::string bytes;
    if (text == "-")
        return bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

Probe::Probe(const std::vector<std::string>& command)
{
    int toProbe[2];
    int fromProbe[2];
    if (::pipe(toProbe) != 0)
        return;
    if (::pipe(fromProbe) != 0) {
        ::close(toProbe[0]);
        ::close(toProbe[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toProbe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromProbe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child keeps just its standard streams. If it also held the writing end of its own input
    // pipe, closing m_in here would never give it an end of input.
    for (const int fd : { toProbe[0], toProbe[1], fromProbe[0], fromProbe[1] })
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> args;
    for (const std::string& a : command)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawnp returns the error number itself, with 0 for success, and looks the program up
    // in PATH.
    const bool started = ::posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toProbe[0]);
    ::close(fromProbe[1]);
    if (!started) {
        // After a failed spawn the pid is unspecified; -1 keeps the destructor from killing some
        // other process.
        m_pid = -1;
        ::close(toProbe[1]);
        ::close(fromProbe[0]);
        return;
    }
    m_in = toProbe[1];
    m_out = ::fdopen(fromProbe[0], "r");
    // A first answer, however long Wine takes to start it: an answer that
    // came after its question was given up would be taken for the next one's.
    constexpr char kFirst[] = "count -\n";
    // The size less one leaves out the terminating zero: 8 bytes are sent. On failure the null
    // m_out turns off all later questions.
    if (::write(m_in, kFirst, sizeof kFirst - 1) != static_cast<ssize_t>(sizeof kFirst - 1)
        || readLine(60000).empty()) {
        std::fclose(m_out);
        m_out = nullptr;
    }
}

Probe::~Probe()
{
    if (m_in >= 0)
        ::close(m_in);
    if (m_out)
        std::fclose(m_out);
    // The helper is killed rather than waited for, so a hanging one cannot hold up the tests;
    // waitpid then clears its process entry.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

// The line must hold no line break, which would make it two requests. An empty result may mean a
// failed write, ten seconds without an answer, or an empty answer.
std::string Probe::ask(const std::string& line)
{
    if (!m_out)
        return {};
    const std::string request = line + "\n";
    if (::write(m_in, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
        return {};
    return readLine(10000);
}

std::string Probe::readLine(int timeoutMs)
{
    pollfd ready { ::fileno(m_out), POLLIN, 0 };
    // poll sees the descriptor, not what stdio has already buffered. This works because one
    // question brings one line, so the buffer is empty when the wait begins.
    if (::poll(&ready, 1, timeoutMs) != 1)
        return {};
    char buffer[65536];
    if (!std::fgets(buffer, sizeof buffer, m_out))
        return {};
    std::string answer(buffer);
    if (!answer.empty() && answer.back() == '\n')
        answer.pop_back();
    return answer;
}

std::vector<Hwnd> Probe::find(const std::string& title, const std::string& windowClass)
{
    std::vector<std::string> found = words(ask("find " + Hex(title) + " " + windowClass));
    if (!found.empty())
        found.erase(found.begin());
    return found;
}

int Probe::count(const std::string& title)
{
    return std::atoi(ask("count " + Hex(title)).c_str());
}

Hwnd Probe::child(const Hwnd& window, int id)
{
    return ask("child " + window + " " + std::to_string(id));
}

WindowInfo Probe::info(const Hwnd& window)
{
    WindowInfo info;
    for (const std::string& field : words(ask("info " + window))) {
        // A word without "=" becomes a key with an empty value. Unknown keys are passed over, and
        // members whose key is absent keep their defaults.
        const std::size_t equals = field.find('=');
        const std::string key = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : field.substr(equals + 1);
        if (key == "class")
            info.windowClass = value;
        else if (key == "id")
            info.id = std::atoi(value.c_str());
        else if (key == "visible")
            info.visible = value == "1";
        else if (key == "enabled")
            info.enabled = value == "1";
        else if (key == "topmost")
            info.topmost = value == "1";
        else if (key == "owner")
            info.owner = value;
        else if (key == "parent")
            info.parent = value;
        else if (key == "rect")
            std::sscanf(value.c_str(), "%d,%d,%d,%d", &info.left, &info.top, &info.right, &info.bottom);
        else if (key == "client")
            std::sscanf(
                value.c_str(), "%d,%d,%d,%d", &info.clientX, &info.clientY, &info.clientWidth, &info.clientHeight);
    }
    return info;
}

std::string Probe::text(const Hwnd& window)
{
    return Unhex(ask("text " + window));
}

std::string Probe::utf8Text(const Hwnd& window)
{
    std::string in = Unhex(ask("wtext " + window));
    // Two bytes of UTF-16 become at most three of UTF-8, so twice the input is always room enough.
    std::string out(in.size() * 2 + 1, '\0');
    const iconv_t converter = iconv_open("UTF-8", "UTF-16LE");
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = in.size();
    std::size_t toLeft = out.size();
    iconv(converter, &from, &fromLeft, &to, &toLeft);
    iconv_close(converter);
    // toLeft is the room iconv did not use; cutting it off leaves the converted bytes.
    out.resize(out.size() - toLeft);
    return out;
}

// The answer is the count, the selected row, then the items in hex: "3 1 61 - 62" gives three
// items, the second empty, with row 1 selected.
ListState Probe::list(const Hwnd& window, int from)
{
    const std::vector<std::string> fields = words(ask("list " + window + " " + std::to_string(from)));
    ListState state;
    if (fields.size() < 2)
        return state;
    state.count = std::atoi(fields[0].c_str());
    state.current = std::atoi(fields[1].c_str());
    for (std::size_t i = 2; i < fields.size(); ++i)
        state.items.push_back(Unhex(fields[i]));
    return state;
}

std::pair<int, int> Probe::selection(const Hwnd& window)
{
    return pair(ask("selection " + window));
}

int Probe::check(const Hwnd& window)
{
    return std::atoi(ask("check " + window).c_str());
}

int Probe::tab(const Hwnd& window)
{
    return pair(ask("tab " + window)).first;
}

Hwnd Probe::focus(const Hwnd& window)
{
    const std::vector<std::string> fields = words(ask("focus " + window));
    return fields.size() == 2 ? fields[0] : Hwnd();
}

// Asks the same question as focus, whose answer holds the focused window first and the active one
// second.
Hwnd Probe::active(const Hwnd& window)
{
    const std::vector<std::string> fields = words(ask("focus " + window));
    return fields.size() == 2 ? fields[1] : Hwnd();
}

bool Probe::above(const Hwnd& window, const Hwnd& other)
{
    return ask("above " + window + " " + other) == "1";
}

// The answer is hexadecimal, but xdotool prints window ids in decimal and the tests compare the
// two as text: "1e00003" becomes "31457283". No answer gives "0".
std::string Probe::xWindow(const Hwnd& window)
{
    return std::to_string(std::strtoull(ask("xwindow " + window).c_str(), nullptr, 16));
}

// The answer is not used, but waiting for it keeps it from being read as the next question's.
void Probe::sysCommand(const Hwnd& window, const std::string& command)
{
    ask("syscommand " + window + " " + command);
}

void Probe::move(const Hwnd& window, int x, int y)
{
    ask("move " + window + " " + std::to_string(x) + " " + std::to_string(y));
}

void Probe::putOnClipboard(const std::string& utf8)
{
    ask("clipboard " + Hex(utf8));
}
