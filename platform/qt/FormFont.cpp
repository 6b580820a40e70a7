#include "FormFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace {

// The designed family, then the installed Japanese gothic fonts that stand
// in for it where it is missing, in the order of preference.
QString installedFamily()
{
    const QStringList families = { QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
        QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic") };
    // The list of installed families, not hasFamily(): that would resolve a
    // missing family's aliases through the font system first.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family))
            return family;
    }
    return families.front();
}

} // namespace

// The family is looked up once: asking for a missing family by name would
// make the font system sort every installed font for a fallback each time a
// control's font is resolved.
QFont FormFont()
{
    static const QString family = installedFamily();
    QFont font(family);
    font.setPixelSize(13);
    return font;
}

// A widget lays out its text once while it is built, before it takes its
// window's font: in the system's font that would load a second family and
// its fallbacks. Menus and tool tips are the system's, in its font.
void UseFormFontByDefault()
{
    const QFont system = QApplication::font();
    QApplication::setFont(system, "QMenu");
    QApplication::setFont(system, "QTipLabel");
    QApplication::setFont(FormFont());
}
