// Quarlow: the program starts with the splash window, which leads to the board.
#include "board/frm_board.h"
#include "core/Module1.h"
#include "platform/QtPlatform.h"
#include "platform/QuietLog.h"
#include "shell/frm_splash.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
QtMessageHandler g_defaultHandler = nullptr;
bool g_starting = true; // until the application has its display

// Qt ends the process with an abort when it cannot reach a display; say so plainly instead.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg &&
        (message.contains(QLatin1String("display")) || message.contains(QLatin1String("platform plugin")))) {
        std::fputs("Quarlow needs a graphical display, and none could be opened.\n", stderr);
        std::_Exit(1);
    }
    // Qt's own complaints about the display while starting up are summed up by the line above.
    if (g_starting && QByteArray(context.category ? context.category : "").startsWith("qt.qpa")) return;
    g_defaultHandler(type, context, message);
}

bool NoDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
} // namespace

int main(int argc, char** argv) {
    if (NoDisplay()) {
        std::fputs("Quarlow needs a graphical display, and none was found (DISPLAY is not set).\n", stderr);
        return 1;
    }
    g_defaultHandler = qInstallMessageHandler(MessageHandler);
    InstallQuietLog();
    QApplication app(argc, argv);
    g_starting = false;
    QApplication::setApplicationName(QStringLiteral("Quarlow"));
    QtPlatform platform;
    InstallPlatform(&platform);

    FrmSplash& splash = frm_splash();
    if (!splash.Started()) return 0;
    splash.show();
    const int code = app.exec();
    platform.StopSound();
    return code;
}
