#include "XvfbServer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <unistd.h>

#include "ProgramRun.h"

namespace {

struct DisplayRange {
    int first;
    int last;
};

// The range that K731_TEST_DISPLAYS gives; none when it is unset. A value
// that is no range is said on standard error and leaves an empty range, so
// that a test started outside the range cannot pass for one within it.
std::optional<DisplayRange> testDisplays()
{
    const char* value = std::getenv("K731_TEST_DISPLAYS");
    if (!value || !*value)
        return std::nullopt;
    int first = 0;
    int last = 0;
    char end = 0;
    if (std::sscanf(value, "%d-%d%c", &first, &last, &end) != 2 || first < 0 || last < first) {
        std::fprintf(stderr, "K731_TEST_DISPLAYS=%s is not a range FIRST-LAST of display numbers\n", value);
        return DisplayRange { 0, -1 };
    }
    return DisplayRange { first, last };
}

// Xvfb on the display given, or on any when it is empty; the display it
// serves once it is ready, or empty when it ended first, as it does on a
// display that another server holds.
std::string tryXvfb(const std::string& display, const std::vector<std::string>& options, Process& server)
{
    char pattern[] = "/tmp/k731-display-XXXXXX";
    ::close(::mkstemp(pattern));
    const std::string numberFile = pattern;
    std::vector<std::string> argv = { "Xvfb" };
    if (!display.empty())
        argv.push_back(display);
    argv.insert(argv.end(), { "-displayfd", "1" });
    argv.insert(argv.end(), options.begin(), options.end());
    server = Process(argv, {}, numberFile);
    std::string number;
    WaitFor([&] {
        std::ifstream in(numberFile);
        number.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return (!number.empty() && number.back() == '\n') || !server.running();
    });
    ::unlink(numberFile.c_str());
    if (number.empty() || number.back() != '\n') {
        server = Process();
        return {};
    }
    return ":" + number.substr(0, number.size() - 1);
}

bool held(int number)
{
    const std::string n = std::to_string(number);
    return std::filesystem::exists("/tmp/.X11-unix/X" + n) || std::filesystem::exists("/tmp/.X" + n + "-lock");
}

} // namespace

std::string StartXvfb(const std::vector<std::string>& options, Process& server)
{
    const std::optional<DisplayRange> range = testDisplays();
    if (!range)
        return tryXvfb({}, options, server);
    // A number held by a server that has gone is free again: Xvfb removes
    // its lock, so each is tried rather than skipped.
    for (int number = range->first; number <= range->last; ++number) {
        const std::string name = tryXvfb(":" + std::to_string(number), options, server);
        if (!name.empty())
            return name;
    }
    return {};
}

std::string UnusedDisplay()
{
    const std::optional<DisplayRange> range = testDisplays();
    const int first = range ? range->first : 900;
    const int last = range ? range->last : 65535;
    for (int number = first; number <= last; ++number) {
        if (!held(number))
            return ":" + std::to_string(number);
    }
    return {};
}
