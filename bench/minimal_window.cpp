// The smallest Qt Widgets program that maps one window showing Japanese text
// in a Japanese gothic font: the floor that the palette's start-up and memory
// are measured against, since any such program loads the font database.

#include <QApplication>
#include <QFont>
#include <QLabel>

int main()
{
    static char name[] = "minimal_window";
    static char platformOption[] = "-platform";
    static char platform[] = "xcb";
    static char* arguments[] = { name, platformOption, platform, nullptr };
    int count = 3;
    QApplication application(count, arguments);
    QLabel window(QStringLiteral("[Tovel] k731：四角の作図"));
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(13);
    window.setFont(font);
    window.move(196, 104);
    window.resize(272, 41);
    window.show();
    return QApplication::exec();
}
