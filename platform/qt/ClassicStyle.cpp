#include "ClassicStyle.h"

#include <QApplication>

void UseClassicStyle()
{
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QApplication::setStyle(QStringLiteral("Windows"));
}
