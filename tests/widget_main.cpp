// Widget tests run on the offscreen platform with a real QApplication in
// the program's style, and without an X display, so no running copy of the
// program can be counted.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ClassicStyle.h"

namespace {

// The offscreen platform says this of every fixed-size window.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("propagateSizeHints")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    // Qt wants a runtime folder and warns without one, also when the build
    // lists the tests; a private one keeps parallel test programs apart.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication application(argc, argv);
    UseClassicStyle();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
