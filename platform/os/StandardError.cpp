#include "StandardError.h"

#include <cstdio>

namespace platform {

void SayOnStandardError(const std::string& line)
{
    std::fprintf(stderr, "k731z: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace platform
