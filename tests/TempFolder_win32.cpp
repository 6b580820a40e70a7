#include "TempFolder.h"

#include <cstdlib>

#include <windows.h>

// Made with the A functions, so that the folder is an ANSI path like every
// path the program holds.
TempFolder::TempFolder()
{
    char temp[MAX_PATH + 1];
    const DWORD length = GetTempPathA(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH)
        std::abort();
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string candidate = std::string(temp, length) + "k731-test-" + std::to_string(GetCurrentProcessId())
            + "-" + std::to_string(attempt);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            m_path = candidate + "\\";
            return;
        }
    }
    std::abort();
}
