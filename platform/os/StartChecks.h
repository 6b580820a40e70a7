#pragma once

// What the program says at start on Linux, where a Linux user looks for it:
// one line on standard error. The palette itself shows no failure.

namespace platform {

// Whether an X11 display can be opened (XWayland under Wayland); when none
// can, says that the palette needs one.
bool X11DisplayOpens();

// Says so when the folder that holds the executable cannot be written: the
// palette runs on, but its two files beside the executable stay unwritten.
void WarnIfProgramFolderReadOnly();

} // namespace platform
