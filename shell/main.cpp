// Quarlow: the program starts with the splash window, which leads to the board.
#include "assets/art/Art.h"
#include "board/PlayingBoard.h"
#include "core/Chances.h"
#include "core/Waiting.h"
#include "kit/GameDialog.h"
#include "kit/KeyboardAndAccess.h"
#include "kit/Layout.h"
#include "platform/QtPlatform.h"
#include "platform/QuietLog.h"
#include "platform/Store.h"
#include "platform/WindowWatch.h"
#include "shell/Session.h"
#include "shell/frm_splash.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {
// The options a player can give: --seed N to play a game again; --chances S D C H, --help and
// --version to print and exit.
struct Options {
    bool seeded = false;
    std::uint32_t seed = 0;
};

// A command line the game cannot follow: one line on standard error, and status 2.
[[noreturn]] void Refuse(const QString& why) {
    std::fprintf(stderr, "quarlow: %s\n", qPrintable(why));
    std::exit(2);
}

// Parses the command line before any display is opened, so that --help, --version and
// --chances work anywhere. Exits on those and on a bad option, as command-line programs do.
Options ParseOptions(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quarlow"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUARLOW_VERSION));
    QStringList args = QCoreApplication::arguments();

    // --chances takes the four counts after it, read here rather than by the parser, which
    // would take "-1" for an option.
    const QString chancesFlag = QStringLiteral("--chances");
    if (args.contains(chancesFlag)) {
        args.removeFirst();
        args.removeAll(chancesFlag);
        SuitCounts track{};
        QString error;
        if (!ParseTrack(args, track, error)) Refuse(error);
        std::fputs(qPrintable(ChancesTable(track)), stdout);
        std::exit(0);
    }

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
    parser.addOption(QCommandLineOption(
        QStringLiteral("chances"),
        QStringLiteral("Followed by the track's count of spades, diamonds, clubs and hearts (quarlow "
                       "--chances S D C H, each 0 to 4, 7 in all): print each horse's odds, exact "
                       "chances to win and to take the pacemaker bonus, and average return per $1 "
                       "bet, then exit.")));
    // parse() rather than process(), which ends a bad command line with status 1, the status
    // of a missing display.
    if (!parser.parse(QCoreApplication::arguments())) Refuse(parser.errorText());
    parser.process(app); // --help and --version
    Options options;
    if (parser.isSet(seedOption)) {
        const QStringList values = parser.values(seedOption);
        if (values.size() > 1)
            Refuse(QStringLiteral("--seed is given %1 times; give it once.").arg(values.size()));
        bool ok = false;
        const qulonglong n = values.first().toULongLong(&ok);
        if (!ok || n > 0xFFFFFFFFull)
            Refuse(QStringLiteral("--seed takes a whole number from 0 to 4294967295."));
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
    // The player's settings hold from the first sound on (the splash's bell).
    const Settings settings = Store::LoadSettings();
    platform.SetSoundOn(settings.sound);

    // Closing the board while a dialog blocks it, or another program destroying the splash's
    // or the board's window, ends the program as File > Exit does.
    WindowWatch watch(EndProgram);
    auto* splash = new FrmSplash();
    if (!splash->Started()) {
        delete splash;
        return 0;
    }
    watch.Watch(splash);
    GameDialog::SetShowHook(
        [&watch](GameDialog* d) { watch.WatchDialog(d, [d] { d->NativeWindowLost(); }); });
    // The board and the flow that plays on it are built once the player passes the splash, not
    // behind it: the splash needs none of the board's fonts and pictures, and while it shows
    // the program stays 6 MB smaller. The board then shows some 15 ms later after the click.
    // The flow draws random numbers from the start (its first shuffle); nothing else does
    // before the player's first deal, so a seed deals the same game either way.
    // A game left unfinished goes on, unless a seed asks for a game of its own.
    std::unique_ptr<FrmBoard> board;
    std::unique_ptr<RaceFlow> flow;
    QObject::connect(splash, &FrmSplash::Played, splash, [&] {
        board = std::make_unique<FrmBoard>();
        const std::optional<SavedGame> saved = options.seeded ? std::nullopt : Store::LoadGame();
        flow = saved ? std::make_unique<RaceFlow>(platform, *board, *saved)
                     : std::make_unique<RaceFlow>(platform, *board);
        flow->UseSettings(settings);
        PlayOn(*board, *flow);
        watch.Watch(board.get());
        board->show();
        flow->SayHowToDeal();
        // The cards and dialogs a game shows, drawn in idle moments from now on rather than
        // in the middle of the first race.
        Art::PredrawArtwork(ArtRatio(board.get()));
    });
    splash->show();
    const int code = app.exec();
    platform.StopSound();
    flow.reset();
    board.reset();
    return code;
}
