// The floor that the palette's start-up and memory are measured against: the
// smallest Qt Widgets program that maps one window in the palette's font
// request with a header like the palette's first one, in the header's
// colour, so that its first paint can be recognised as the palette's is.

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include "FormFont.h"

int main()
{
    static char name[] = "minimal_window";
    static char platformOption[] = "-platform";
    static char platform[] = "xcb";
    static char* arguments[] = { name, platformOption, platform, nullptr };
    int count = 3;
    QApplication application(count, arguments);
    QLabel window(QStringLiteral("２点オフセット"));
    window.setFont(FormFont());
    window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    window.move(196, 104);
    window.resize(272, 41);
    window.show();
    return QApplication::exec();
}
