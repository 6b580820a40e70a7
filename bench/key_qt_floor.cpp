// What Qt's own path from a key to a file costs: the smallest Qt Widgets
// program with one line edit in the forms' font, which on every edit writes
// the field's text to a temporary beside the file and renames it into
// place, as key_floor and the palette do. key_probe measures it exactly as
// it measures the palette.
// Usage: key_qt_floor FILE

#include <string>

#include <QApplication>
#include <QLineEdit>

#include <fcntl.h>
#include <unistd.h>

#include "FormFont.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string path = argv[1];
    const std::string temporary = path.substr(0, path.find_last_of('/') + 1) + ".k731-qtfloor0.tmp";
    static char name[] = "key_qt_floor";
    static char platformOption[] = "-platform";
    static char platform[] = "xcb";
    static char* arguments[] = { name, platformOption, platform, nullptr };
    int count = 3;
    QApplication application(count, arguments);
    QLineEdit field;
    field.setFont(FormFont());
    field.move(196, 104);
    field.resize(272, 41);
    QObject::connect(&field, &QLineEdit::textEdited, [&](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), static_cast<std::size_t>(bytes.size()));
        ::close(fd);
        ::rename(temporary.c_str(), path.c_str());
    });
    field.show();
    return QApplication::exec();
}
