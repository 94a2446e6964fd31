#pragma once
// The main of a widget test program: the application as the game sets it up at start-up, with
// the keyboard guard and the screen-reader support installed before the first window.
#include "kit/KeyboardAndAccess.h"

#include <QApplication>
#include <QTest>

#define QUARLOW_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv) {                                                                        \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        InstallKeyboardAndAccess();                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
