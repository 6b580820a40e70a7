#include "FormFont.h"

#include <QStringList>

QFont FormFont()
{
    const QString family = QStringLiteral("ＭＳ ゴシック");
    static const bool substituted = [&family] {
        QFont::insertSubstitutions(family,
            { QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic") });
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(family);
    font.setPixelSize(13);
    return font;
}
