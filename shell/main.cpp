// Quarlow: the program starts with the splash window, which leads to the board.
#include "board/PlayingBoard.h"
#include "core/Waiting.h"
#include "kit/KeyboardAndAccess.h"
#include "platform/QtPlatform.h"
#include "platform/QuietLog.h"
#include "platform/WindowWatch.h"
#include "shell/Session.h"
#include "shell/frm_splash.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// The options a player can give: --seed N to play a game again; --help and --version.
struct Options {
    bool seeded = false;
    std::uint32_t seed = 0;
};

// Parses the command line before any display is opened, so that --help and --version work
// anywhere. Exits on --help, --version or a bad option, as command-line programs do.
Options ParseOptions(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarlow"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARLOW_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A card game of horse racing for one player against three computer players."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("Shuffle from seed <N> (0 to 4294967295): the same seed and the same choices "
                       "give the same game."),
        QStringLiteral("N"));
    parser.addOption(seedOption);
    parser.process(app);
    Options options;
    if (parser.isSet(seedOption)) {
        bool ok = false;
        const qulonglong n = parser.value(seedOption).toULongLong(&ok);
        if (!ok || n > 0xFFFFFFFFull) {
            std::fprintf(stderr, "quarlow: --seed takes a whole number from 0 to 4294967295.\n");
            std::exit(2);
        }
        options.seeded = true;
        options.seed = std::uint32_t(n);
    }
    return options;
}
} // namespace

int main(int argc, char** argv) {
    const Options options = argc > 1 ? ParseOptions(argc, argv) : Options{};
    if (!Session::PrepareDisplay()) return 1;
    InstallQuietLog();
    QApplication app(argc, argv);
    InstallKeyboardAndAccess(); // before the first window: the keyboard guard and screen-reader support
    Session::Started();
    Session::EndOnSignals(&app, EndProgram); // as File > Exit
    QApplication::setApplicationName(QStringLiteral("Quarlow"));
    QApplication::setApplicationVersion(QStringLiteral(QUARLOW_VERSION));
    QtPlatform platform;
    if (options.seeded) platform.SetSeed(options.seed);
    InstallPlatform(&platform);

    // Closing the board while a dialog blocks it, or another program destroying the splash's
    // or the board's window, ends the program as File > Exit does.
    WindowWatch watch(EndProgram);
    auto* splash = new FrmSplash();
    if (!splash->Started()) {
        delete splash;
        return 0;
    }
    watch.Watch(splash);
    // The board and the flow that plays on it are built on the first pass of the event loop
    // after the splash is on screen, so that the splash shows without waiting for them. The
    // flow draws random numbers from the start (its first shuffle); nothing else does before
    // the player's first deal, so a seed deals the same game either way.
    std::unique_ptr<FrmBoard> board;
    std::unique_ptr<RaceFlow> flow;
    auto build = [&] {
        if (board) return;
        board = std::make_unique<FrmBoard>();
        flow = std::make_unique<RaceFlow>(platform, *board);
        PlayOn(*board, *flow);
        watch.Watch(board.get());
    };
    QObject::connect(splash, &FrmSplash::Painted, splash, build, Qt::QueuedConnection);
    QObject::connect(splash, &FrmSplash::Played, splash, [&] {
        build();
        board->show();
    });
    splash->show();
    const int code = app.exec();
    platform.StopSound();
    flow.reset();
    board.reset();
    return code;
}
