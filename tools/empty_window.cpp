// The floor for start-up figures: the least a Qt Widgets program does to show a main window
// with a menu. tools/bench_startup.sh times the game against it.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.resize(575, 550);
    window.show();
    return app.exec();
}
