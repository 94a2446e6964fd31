// Quarlow: the program starts with the splash window, which leads to the board.
#include "board/frm_board.h"
#include "core/Module1.h"
#include "platform/QtPlatform.h"
#include "shell/Session.h"
#include "shell/frm_splash.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (!Session::PrepareDisplay()) return 1;
    QApplication app(argc, argv);
    Session::Started();
    Session::EndOnSignals(&app, EndProgram); // as File > Exit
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
