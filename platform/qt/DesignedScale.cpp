#include "DesignedScale.h"

#include <QCoreApplication>
#include <QtGlobal>

void KeepDesignedScale()
{
    // The toolkit's own scaling follows the screen's text size; a factor the
    // user gives still applies without it.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The style's metrics and the fonts then count pixels at 96 per inch too.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}
