#include "StartChecks.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "FileOs.h"

namespace platform {

void OpenClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number, which is fd, since those below it are open.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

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

namespace {

enum class Written { Yes, NotAFile, No };

Written written(const std::string& path, bool folderTakesNewFiles)
{
    const fileos::Kind kind = fileos::KindOf(path);
    if (kind == fileos::Kind::Other)
        return Written::NotAFile;
    if (folderTakesNewFiles || (kind == fileos::Kind::Regular && ::access(path.c_str(), W_OK) == 0))
        return Written::Yes;
    return Written::No;
}

} // namespace

void WarnOfFilesNotWritten(const std::string& exchangeFile, const std::string& presetFile)
{
    if (exchangeFile.empty())
        return;
    const std::string folder = exchangeFile.substr(0, fileos::LastSeparator(exchangeFile) + 1);
    const bool takesNewFiles = ::access(folder.c_str(), W_OK | X_OK) == 0;
    const Written exchange = written(exchangeFile, takesNewFiles);
    const Written presets = presetFile.empty() ? Written::Yes : written(presetFile, takesNewFiles);
    if (exchange == Written::No && presets == Written::No) {
        std::fprintf(stderr,
            "k731z: the folder %s cannot be written, so neither the values for the drawing command (k731.dat) nor "
            "the presets will be saved; install k731z in a folder of your own (see man k731z).\n",
            folder.c_str());
        return;
    }
    for (const auto& [path, state, what] :
        { std::tuple { exchangeFile, exchange, "the values for the drawing command" },
            std::tuple { presetFile, presets, "the presets" } }) {
        if (state == Written::NotAFile)
            std::fprintf(stderr, "k731z: %s is not a file, so %s will not be saved.\n", path.c_str(), what);
        else if (state == Written::No)
            std::fprintf(stderr, "k731z: neither %s nor its folder can be written, so %s will not be saved.\n",
                path.c_str(), what);
    }
}

} // namespace platform
