#pragma once

// What the program says at start on Linux, where a Linux user looks for it:
// one line on standard error. The palette itself shows no failure.

#include <string>

namespace platform {

// Opens /dev/null on each of 0, 1 and 2 that is closed.
void OpenClosedStandardStreams();

// Whether an X11 display can be opened (XWayland under Wayland); when none
// can, says that the palette needs one.
bool X11DisplayOpens();

// Says, in one line for each, which of the two files beside the executable
// will not be written (a preset file path may be empty: none is kept), and
// nothing of a file that will be: a folder that takes no new file still has
// a file its user may write rewritten in place. The palette runs on.
void WarnOfFilesNotWritten(const std::string& exchangeFile, const std::string& presetFile);

} // namespace platform
