#include "FuzzFile.h"

#include <cstdio>

#include <unistd.h>

#include "SystemCalls.h"

namespace {

std::string scratch(const char* name)
{
    return "/tmp/k731-fuzz-" + std::to_string(::getpid()) + "-" + name;
}

} // namespace

const std::string& FuzzInputFile(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = scratch("in");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

const std::string& FuzzOutputFile()
{
    static const std::string path = scratch("out");
    return path;
}

void WriteWithoutFsync()
{
    fileos::Calls().fsync = [](int) { return 0; };
}
