#include "StartChecks.h"

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>
#include <xcb/xcb.h>

#include "FileOs.h"

namespace platform {

bool X11DisplayOpens()
{
    // The same connection Qt's xcb platform makes next, which would end the
    // program with advice to reinstall it. Held until the program ends: a
    // display with no other client resets, or ends under Wayland, when its
    // last client leaves, which would fail Qt's connection in the middle.
    static const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    const bool opens = xcb_connection_has_error(connection.get()) == 0;
    if (!opens)
        std::fputs("k731z: no X11 display could be opened; the palette needs X11, or XWayland under Wayland "
                   "(DISPLAY names the display).\n",
            stderr);
    return opens;
}

void WarnIfProgramFolderReadOnly()
{
    const std::string executable = fileos::ExecutablePath();
    const std::size_t separator = fileos::LastSeparator(executable);
    if (separator == std::string::npos)
        return;
    const std::string folder = executable.substr(0, separator + 1);
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        return;
    std::fprintf(stderr,
        "k731z: the folder %s cannot be written, so neither the values for the drawing command (k731.dat) nor "
        "the presets will be saved; install k731z in a folder of your own (see man k731z).\n",
        folder.c_str());
}

} // namespace platform
