// What the game remembers between runs, without a display: the record keeping, the files'
// round trips, bad files set aside for a fresh start, and writes that a kill never tears.
#include "PrivateHome.h"
#include "core/SaveFormat.h"
#include "core/Statistics.h"
#include "platform/Store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Everything written on the error output (file descriptor 2) while it lives.
class StderrCapture {
public:
    // Points file descriptor 2 at a fresh temporary file, so text written on the error output,
    // through stdio or straight to the descriptor, lands in the file until Stop.
    StderrCapture() : file_(QDir::tempPath() + QStringLiteral("/stderr-XXXXXX")) {
        file_.open();
        // Flushes first, so text that stdio buffered before the capture still goes to the real
        // error output and not into the file the test inspects.
        std::fflush(stderr);
        // Keeps the real error output open under a second descriptor; Stop uses it to put
        // descriptor 2 back.
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    // A failing check returns from the test early; stopping here still gives descriptor 2 back, so
    // later output is not lost into a removed file.
    ~StderrCapture() { Stop(); }
    // Only the first call restores the descriptor and reads the file; later calls, such as the
    // destructor's after a test's own Stop, return the same text.
    QString Stop() {
        if (saved_ >= 0) {
            // Pushes what stdio still holds for the error output into the file before it is read.
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            // Marks the capture as stopped, so neither a second Stop nor the destructor closes or
            // restores anything again.
            saved_ = -1;
            // Opens the file anew by name, so reading starts at its beginning rather than at the
            // offset the redirected descriptor has reached.
            QFile read(file_.fileName());
            read.open(QIODevice::ReadOnly);
            text_ = QString::fromUtf8(read.readAll());
        }
        return text_;
    }

private:
    // Removed when the capture is destroyed; its handle is the target of descriptor 2 while
    // capturing.
    QTemporaryFile file_;
    // The saved real error output while capturing; -1 before the constructor's dup and after Stop.
    int saved_ = -1;
    QString text_;
};

// A missing or unreadable file reads as empty, which matches neither whole content in the writer
// tests, so a vanished file fails them too.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the folder first, since a fresh home has none and loading creates nothing; truncating
// keeps a longer earlier file from leaving its tail.
void WriteRaw(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write would leave other bytes on disk than the row meant to test.
    QCOMPARE(f.write(bytes), bytes.size());
}

// The files set aside beside `path`.
QStringList BadFiles(const QString& path) {
    // Lists the entries named after the file plus ".bad-" in its own folder; all entry kinds
    // count, so a folder set aside in its place is found as well.
    const QFileInfo info(path);
    return QDir(info.absolutePath())
        .entryList({info.fileName() + QStringLiteral(".bad-*")}, QDir::AllEntries);
}

// What each of the three files reads as after a load: a short text to compare with the defaults.
QString LoadedAsText(Store::File f) {
    // Encodes what was loaded back into the file format, so one string comparison checks every
    // field against the defaults; no game reads as "none".
    switch (f) {
    case Store::File::Game: {
        const auto g = Store::LoadGame();
        return g ? QString::fromUtf8(EncodeGame(*g)) : QStringLiteral("none");
    }
    case Store::File::Statistics:
        return QString::fromUtf8(EncodeStatistics(Store::LoadStatistics()));
    case Store::File::Settings:
        return QString::fromUtf8(EncodeSettings(Store::LoadSettings()));
    }
    // Reached by no enumerator listed in the switch.
    return {};
}

// What a first start reads as, encoded the same way as LoadedAsText so the two texts compare
// directly.
QString DefaultsAsText(Store::File f) {
    switch (f) {
    case Store::File::Game:
        return QStringLiteral("none");
    case Store::File::Statistics:
        return QString::fromUtf8(EncodeStatistics(Statistics{}));
    case Store::File::Settings:
        return QString::fromUtf8(EncodeSettings(Settings{}));
    }
    return {};
}

// Builds the game in memory without saving it; each call here passes 0 as the first bank.
SavedGame GameAfter(int races, std::array<int, 5> banks, int winner, int payoff) {
    SavedGame g;
    g.racesFinished = races;
    g.banks = banks;
    g.lastWinner = winner;
    g.lastPayoff = payoff;
    return g;
}

// The helper program beside the test binary; the tests pass it a path, a byte count and the
// letters whose contents it saves.
QString WriterPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/save_writer");
}
} // namespace

// Lets Store::File be a column in the data-driven test below.
Q_DECLARE_METATYPE(Store::File)

class TestRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<PrivateHome> home;

private slots:
    // This name is the "Quarlow" folder in each path the next test expects.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Quarlow")); }
    // Each test gets its own PrivateHome, under whose Path() the store's files lie, so files one
    // test writes never reach the next.
    void init() {
        home = std::make_unique<PrivateHome>();
        QVERIFY(home->IsValid());
    }
    void cleanup() { home.reset(); }

    // Game and statistics lie under the data folder, settings under the config folder.
    void filesLiveInTheDesktopsFoldersForTheGame() {
        QCOMPARE(Store::PathOf(Store::File::Game), home->Path() + QStringLiteral("/data/Quarlow/game.json"));
        QCOMPARE(Store::PathOf(Store::File::Statistics),
                 home->Path() + QStringLiteral("/data/Quarlow/statistics.json"));
        QCOMPARE(Store::PathOf(Store::File::Settings),
                 home->Path() + QStringLiteral("/config/Quarlow/settings.json"));
    }

    // Traced: the first flag is true in two calls, so two races won; the second flag is true in
    // two, so two pacemakers; the largest payoff is 100.
    void statisticsAddUpRacesAndGames() {
        Statistics s;
        QCOMPARE(s.AverageBank(), 0);
        RecordRaceResult(s, true, true, 100);
        RecordRaceResult(s, false, true, 0);
        RecordRaceResult(s, true, false, 50);
        RecordRaceResult(s, false, false, 0);
        QCOMPARE(s.racesWon, 2);
        QCOMPARE(s.pacemakers, 2);
        QCOMPARE(s.biggestPayoff, 100);

        // Won, won, lost, won, won, won: streaks of 2 and then 3.
        const struct {
            int bank;
            bool won;
            int current, longest;
        } games[] = {{700, true, 1, 1}, {650, true, 2, 2}, {200, false, 0, 2},
                     {900, true, 1, 2}, {501, true, 2, 2}, {600, true, 3, 3}};
        // The streaks are checked after every game, so a reset on the loss and the longest kept
        // through it are both seen.
        for (const auto& g : games) {
            RecordGameEnd(s, g.bank, g.won);
            QCOMPARE(s.currentStreak, g.current);
            QCOMPARE(s.longestStreak, g.longest);
        }
        QCOMPARE(s.gamesFinished, 6);
        QCOMPARE(s.gamesWon, 5);
        QCOMPARE(s.bestBank, 900);
        // 700 + 650 + 200 + 900 + 501 + 600 = 3551; divided by 6 that rounds to 592, so the
        // average rounds rather than truncates.
        QCOMPARE(s.bankTotal, qint64(3551));
        QCOMPARE(s.AverageBank(), 592); // 591.83

        // A first game below zero-initialised best still sets the best.
        Statistics poor;
        // Banks 0 and then 120: the best becomes 120 and the average (0 + 120) / 2 = 60.
        RecordGameEnd(poor, 0, false);
        RecordGameEnd(poor, 120, false);
        QCOMPARE(poor.bestBank, 120);
        QCOMPARE(poor.AverageBank(), 60);
    }

    void roundTripsThroughTheFiles_data() {
        QTest::addColumn<SavedGame>("game");
        QTest::newRow("just begun") << SavedGame{};
        QTest::newRow("after race 2") << GameAfter(2, {0, 450, 640, 400, 575}, 4, 75);
        QTest::newRow("after race 4") << GameAfter(4, {0, 100, 4600, 1025, 120}, 2, 1025);
    }
    void roundTripsThroughTheFiles() {
        QFETCH(SavedGame, game);
        Statistics stats;
        RecordRaceResult(stats, true, true, 250);
        RecordGameEnd(stats, 1234, true);
        RecordGameEnd(stats, 300, false);
        const Settings settings{false, true};
        // Started before the first load, so a message from any load or save makes the final
        // comparison fail.
        StderrCapture err;
        QVERIFY(!Store::LoadGame()); // a first start: nothing to resume, and nothing said
        QVERIFY(Store::SaveGame(game));
        QVERIFY(Store::SaveStatistics(stats));
        QVERIFY(Store::SaveSettings(settings));
        QCOMPARE(Store::LoadGame(), std::optional<SavedGame>(game));
        QCOMPARE(Store::LoadStatistics(), stats);
        QCOMPARE(Store::LoadSettings(), settings);
        QCOMPARE(err.Stop(), QString());

        // The next race follows the finished ones, e.g. 3 after race 2; the standings link shows
        // only once a race has finished.
        const SavedGame back = *Store::LoadGame();
        QCOMPARE(back.NextRace(), game.racesFinished + 1);
        QCOMPARE(back.ShowsStandingsLink(), game.racesFinished > 0);
    }

    void defaultsWithoutFiles() {
        QCOMPARE(Store::LoadSettings().sound, true);
        QCOMPARE(Store::LoadSettings().showChances, false);
        QCOMPARE(Store::LoadStatistics(), Statistics{});
        // Loading defaults must not create the data folder.
        QVERIFY(!QDir(home->Path() + QStringLiteral("/data")).exists()); // loading creates nothing
    }

    void aFinishedGameIsNeverResumed() {
        // Saving after race 5 removes the file instead of writing it, so the race-4 game can no
        // longer be loaded either.
        QVERIFY(Store::SaveGame(GameAfter(4, {0, 400, 500, 600, 700}, 1, 20)));
        QVERIFY(Store::LoadGame());
        QVERIFY(Store::SaveGame(GameAfter(5, {0, 400, 500, 600, 800}, 4, 100)));
        QVERIFY(!QFileInfo::exists(Store::PathOf(Store::File::Game)));
        QVERIFY(!Store::LoadGame());

        QVERIFY(Store::SaveGame(GameAfter(1, {0, 480, 520, 500, 490}, 2, 20)));
        // ForgetGame removes the file, and a second call with no file still reports success.
        QVERIFY(Store::ForgetGame());
        QVERIFY(!Store::LoadGame());
        QVERIFY(Store::ForgetGame()); // nothing to forget is no failure
    }

    // A file that cannot be used: the defaults, the file kept under a name that says so, one line
    // on the error output, and the next save works.
    void badFilesGiveAFreshStart_data() {
        QTest::addColumn<Store::File>("file");
        QTest::addColumn<QByteArray>("bytes");
        const SavedGame game = GameAfter(2, {0, 450, 640, 400, 575}, 4, 75);
        const QByteArray good = EncodeGame(game);
        const auto G = Store::File::Game;
        QTest::newRow("empty") << G << QByteArray();
        QTest::newRow("blank lines") << G << QByteArray("\n\n  \n");
        // Half of a valid game, cut mid-text.
        QTest::newRow("truncated") << G << good.left(good.size() / 2);
        QTest::newRow("not JSON") << G << QByteArray("racesFinished=2\nbanks=500,500,500,500\n");
        QTest::newRow("binary") << G << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
        QTest::newRow("array") << G << QByteArray("[1, 2, 3]");
        QTest::newRow("future version") << G << QByteArray(good).replace("\"version\": 1", "\"version\": 2");
        QTest::newRow("no version") << G << QByteArray(good).replace("\"version\": 1", "\"versio\": 1");
        QTest::newRow("version as text")
            << G << QByteArray(good).replace("\"version\": 1", "\"version\": \"1\"");
        QTest::newRow("races as text")
            << G << QByteArray(good).replace("\"racesFinished\": 2", "\"racesFinished\": \"2\"");
        QTest::newRow("races fractional")
            << G << QByteArray(good).replace("\"racesFinished\": 2", "\"racesFinished\": 2.5");
        QTest::newRow("races negative")
            << G << QByteArray(good).replace("\"racesFinished\": 2", "\"racesFinished\": -1");
        QTest::newRow("a finished game")
            << G << QByteArray(good).replace("\"racesFinished\": 2", "\"racesFinished\": 5");
        QTest::newRow("banks as a list")
            << G << QByteArray(good).replace("\"banks\": {", "\"banks\": [1], \"x\": {");
        QTest::newRow("bank missing") << G << QByteArray(good).replace("\"computer2\"", "\"computer9\"");
        // Replaces every "640" in the text, so one computer's bank goes beyond what the loader
        // takes.
        QTest::newRow("bank out of reach") << G << QByteArray(good).replace("640", "9999");
        // Written by EncodeGame itself, but with no race finished one bank already differs from
        // the others.
        QTest::newRow("moved before a race") << G << EncodeGame(GameAfter(0, {0, 500, 500, 500, 510}, 0, 0));
        QTest::newRow("results missing") << G << QByteArray(good).replace("\"lastRace\"", "\"lastRaces\"");
        QTest::newRow("winner unknown")
            << G << QByteArray(good).replace("\"winner\": \"player\"", "\"winner\": \"nobody\"");
        QTest::newRow("payoff too big")
            << G << QByteArray(good).replace("\"payoff\": 75", "\"payoff\": 75000");
        // Still a valid game followed by spaces, refused for its size alone.
        QTest::newRow("too big") << G << (good + QByteArray(2 * 1024 * 1024, ' '));

        Statistics stats;
        // Two games, 700 won and 600 lost: one won, longest streak 1, total 1300; each row below
        // breaks one of these against the rest.
        RecordGameEnd(stats, 700, true);
        RecordGameEnd(stats, 600, false);
        const QByteArray goodStats = EncodeStatistics(stats);
        const auto S = Store::File::Statistics;
        QTest::newRow("statistics: more won than played")
            << S << QByteArray(goodStats).replace("\"gamesWon\": 1", "\"gamesWon\": 3");
        QTest::newRow("statistics: streak longer than the wins")
            << S << QByteArray(goodStats).replace("\"longestStreak\": 1", "\"longestStreak\": 2");
        // 1500 exceeds the best bank of 700 times two games, 1400.
        QTest::newRow("statistics: total above best times games")
            << S << QByteArray(goodStats).replace("\"bankTotal\": 1300", "\"bankTotal\": 1500");
        QTest::newRow("statistics: truncated") << S << goodStats.left(40);

        const auto C = Store::File::Settings;
        QTest::newRow("settings: sound as text")
            << C << QByteArray("{\"version\": 1, \"sound\": \"off\", \"showChances\": false}");
        QTest::newRow("settings: future version")
            << C << QByteArray("{\"version\": 7, \"sound\": false, \"showChances\": false}");
    }
    // Checks, in turn: defaults loaded, exactly one error line naming the path and the set-aside
    // file, one set-aside file holding the bytes unchanged, and nothing left at the path.
    void badFilesGiveAFreshStart() {
        QFETCH(Store::File, file);
        QFETCH(QByteArray, bytes);
        const QString path = Store::PathOf(file);
        WriteRaw(path, bytes);
        StderrCapture err;
        QCOMPARE(LoadedAsText(file), DefaultsAsText(file));
        const QString said = err.Stop();
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY2(said.startsWith(QStringLiteral("quarlow: ") + path), qPrintable(said));
        const QStringList bad = BadFiles(path);
        QCOMPARE(bad.size(), 1);
        QVERIFY2(said.contains(bad.first()), qPrintable(said));
        QCOMPARE(ReadAll(QFileInfo(path).absolutePath() + QLatin1Char('/') + bad.first()), bytes);
        QVERIFY(!QFileInfo::exists(path));

        // The next start is quiet and the bad file stays where it was kept.
        StderrCapture again;
        QCOMPARE(LoadedAsText(file), DefaultsAsText(file));
        QCOMPARE(again.Stop(), QString());
        // A second load sets nothing more aside.
        QCOMPARE(BadFiles(path), bad);
    }

    // Files that cannot be read at all, for any user: a folder where the file should be, and
    // (only for a user that permissions stop; root reads anyway) a file nobody may read.
    void unreadableFilesGiveAFreshStart_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder in its place") << true;
        QTest::newRow("no permission") << false;
    }
    void unreadableFilesGiveAFreshStart() {
        QFETCH(bool, folder);
        // Only the permission row needs a user that permissions stop.
        if (!folder && ::geteuid() == 0) QSKIP("root reads a file whatever its permissions");
        const QString path = Store::PathOf(Store::File::Game);
        if (folder) {
            // The game's path becomes a folder that is not empty.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else {
            WriteRaw(path, EncodeGame(SavedGame{}));
            // Mode 0: no read permission for anyone.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
        }
        StderrCapture err;
        QVERIFY(!Store::LoadGame());
        const QString said = err.Stop();
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        // Set aside even when it cannot be read; the save below then writes at the same path
        // again.
        QCOMPARE(BadFiles(path).size(), 1);
        const SavedGame game = GameAfter(1, {0, 490, 550, 450, 525}, 4, 50);
        QVERIFY(Store::SaveGame(game));
        QCOMPARE(Store::LoadGame(), std::optional<SavedGame>(game));
    }

    // A writer killed at random moments while it saves two contents in turn: the file is always
    // one of them, whole, whether read while the writer runs or after the kill.
    void killedWritersLeaveAWholeFile() {
        // Two MiB contents, so each save lasts long enough for a kill to land partway through.
        const QString path = Store::PathOf(Store::File::Game);
        constexpr qsizetype kBytes = 2 * 1024 * 1024;
        const QByteArray a(kBytes, 'A'), b(kBytes, 'B');
        // The file starts whole as all 'A', so a read before the writer's first save still sees a
        // whole content.
        QVERIFY(Store::WriteWhole(path, a));
        auto* rng = QRandomGenerator::global();
        int readsWhileWriting = 0;
        for (int round = 0; round < 60; ++round) {
            QProcess writer;
            // "BA" names the two contents the writer saves in turn.
            writer.start(WriterPath(), {path, QString::number(kBytes), QStringLiteral("BA")});
            QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
            // Waits up to ten seconds for the writer's first output before reading or killing.
            QVERIFY(writer.waitForReadyRead(10000));
            // Zero to three reads, each followed by up to 4 ms of sleep, then up to 29 ms before
            // the kill, so kills land at varied moments.
            const int reads = rng->bounded(4);
            for (int r = 0; r < reads; ++r, ++readsWhileWriting) {
                const QByteArray seen = ReadAll(path);
                QVERIFY2(seen == a || seen == b,
                         qPrintable(QStringLiteral("torn while writing: %1 bytes").arg(seen.size())));
                QTest::qSleep(rng->bounded(5));
            }
            QTest::qSleep(rng->bounded(30));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(10000));
            const QByteArray left = ReadAll(path);
            QVERIFY2(left == a || left == b,
                     qPrintable(QStringLiteral("round %1: %2 bytes left").arg(round).arg(left.size())));
        }
        // With zero to three reads a round over 60 rounds, at least one read must have happened,
        // or the check during writing never ran.
        QVERIFY(readsWhileWriting > 0);
    }

    // Two copies of the game saving the same file at once: it always holds one of them, whole.
    void twoWritersAtOnceNeverMix() {
        // One MiB per content; the two writers save 'A' and 'C'.
        const QString path = Store::PathOf(Store::File::Statistics);
        constexpr qsizetype kBytes = 1024 * 1024;
        const QByteArray a(kBytes, 'A'), c(kBytes, 'C');
        QVERIFY(Store::WriteWhole(path, a));
        QProcess first, second;
        first.start(WriterPath(), {path, QString::number(kBytes), QStringLiteral("A")});
        second.start(WriterPath(), {path, QString::number(kBytes), QStringLiteral("C")});
        QVERIFY(first.waitForReadyRead(10000));
        QVERIFY(second.waitForReadyRead(10000));
        // Two hundred reads about 2 ms apart, while both writers run.
        for (int r = 0; r < 200; ++r) {
            const QByteArray seen = ReadAll(path);
            QVERIFY2(seen == a || seen == c, qPrintable(QStringLiteral("mixed: %1 bytes").arg(seen.size())));
            QTest::qSleep(2);
        }
        ::kill(pid_t(first.processId()), SIGKILL);
        ::kill(pid_t(second.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(second.waitForFinished(10000));
        const QByteArray left = ReadAll(path);
        // After both kills, the file must still be one whole content.
        QVERIFY(left == a || left == c);
    }
};

// Runs under a core application with no display; WriterPath needs its application folder.
QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
