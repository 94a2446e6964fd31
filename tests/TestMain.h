#pragma once
// The main of a widget test program: the application as the game sets it up at start-up, with
// the keyboard guard and the screen-reader support installed before the first window, and the
// user's folders (saved game, statistics, settings) pointed at a temporary folder of its own.
#include "kit/KeyboardAndAccess.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Points the desktop's per-user folders into `home`, so that no test reads or writes a real
// user's files.
inline void UsePrivateUserFolders(const QTemporaryDir& home) {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        qputenv(name, (home.path() + '/' + QLatin1String(name)).toLocal8Bit());
}

#define QUARLOW_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv) {                                                                        \
        QTemporaryDir userFolders;                                                                           \
        UsePrivateUserFolders(userFolders);                                                                  \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        InstallKeyboardAndAccess();                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
