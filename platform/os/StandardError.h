#pragma once

// One line for the user where a program's messages go: standard error. A
// Windows program started from its icon has none, and says nothing there.

#include <string>

namespace platform {

void SayOnStandardError(const std::string& line);

} // namespace platform
