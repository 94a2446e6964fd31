// Quarlow: the program starts with the splash window, which leads to the board.
#include "platform/QtPlatform.h"
#include "shell/frm_splash.h"

#include <QApplication>
#include <QCommandLineParser>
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
    if (NoDisplay()) {
        std::fputs("Quarlow needs a graphical display, and none was found (DISPLAY is not set).\n", stderr);
        return 1;
    }
    g_defaultHandler = qInstallMessageHandler(MessageHandler);
    QApplication app(argc, argv);
    g_starting = false;
    QApplication::setApplicationName(QStringLiteral("Quarlow"));
    QApplication::setApplicationVersion(QStringLiteral(QUARLOW_VERSION));
    QtPlatform platform;
    if (options.seeded) platform.SetSeed(options.seed);
    InstallPlatform(&platform);

    auto* splash = new FrmSplash();
    if (!splash->Started()) {
        delete splash;
        return 0;
    }
    splash->show();
    const int code = app.exec();
    platform.StopSound();
    return code;
}
