// k731z: the parameter palette of the CAD command "k731：四角の作図".
// The Linux program, on X11; Windows has a native front end of its own.

#include <csignal>
#include <cstdlib>

#include <QApplication>
#include <QTimer>

#include "ClassicStyle.h"
#include "DesignedScale.h"
#include "EndRequest.h"
#include "FormFont.h"
#include "LineFile.h"
#include "PaletteSession.h"
#include "QtText.h"
#include "SingleInstance.h"
#include "StartChecks.h"
#include "Unit1z.h"
#include "Unit3z.h"
#include "WindowTitle.h"

namespace {

// The palette while its event loop runs. Qt's xcb platform ends the program
// with exit(1) when its connection to the X server breaks (the server ended,
// or the window was killed with xkill): the session's end, at which the
// palette saves as at a close, with the places the server last reported.
// Nothing touches Qt there, whose objects may be gone already.
TForm1* runningPalette = nullptr;

void closeWithoutDisplay()
{
    if (runningPalette)
        runningPalette->closeWithoutDisplay();
}

} // namespace

int main()
{
    // A launcher that closed them would have the first files and X
    // connections take their numbers, and a warning written into one.
    platform::OpenClosedStandardStreams();
    if (!platform::X11DisplayOpens())
        return 1;
    // Which copy runs is decided before anything is built, so that a copy
    // that does not run ends at once; the palette's start-up asks again and
    // gets the same answer.
    if (platform::ClaimInstance(kWindowTitle) == platform::InstanceClaim::Lost)
        return 0;
    const PaletteFiles files = PaletteSession::FilesOf(ExecutablePath());
    platform::WarnOfFilesNotWritten(files.exchange, files.presets);
    // The program takes nothing from its command line. It needs X11
    // (XWayland under Wayland) for the window list of the single-instance rule.
    static char name[] = "k731z";
    static char platformOption[] = "-platform";
    static char platform[] = "xcb";
    static char* arguments[] = { name, platformOption, platform, nullptr };
    // A write past the file-size limit (ulimit -f) then fails and is
    // handled like any failed write, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    int count = static_cast<int>(std::size(arguments)) - 1;
    KeepDesignedScale();
    QApplication application(count, arguments);
    UseClassicStyle();
    UseFormFontByDefault();
    QApplication::setApplicationDisplayName(ToQString(kWindowTitle));

    TForm1 palette;
    Form1 = &palette;
    TForm2 settings(&palette);
    Form2 = &settings;
    CloseOnEndRequest(&palette, [&palette] { palette.close(); });
    QObject::connect(&palette, &TForm1::Closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, &palette, &TForm1::FormShow);
    runningPalette = &palette;
    std::atexit(closeWithoutDisplay);
    const int status = QApplication::exec();
    runningPalette = nullptr;
    return status;
}
