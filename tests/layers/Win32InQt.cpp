// Must not build: the Qt front end sees none of the Win32 one's headers.
// The Win32 header comes first, so that the build stops at it.
// clang-format off
#include "WideText.h"

#include "QtText.h"
// clang-format on

int main()
{
    return ToQString({}).size();
}
