// The command line of the built program, run with no display at all: the chances table, and
// every kind of command line it refuses with one line and status 2.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Every test runs the built program as a child process through Quarlow; `home` is one temporary
// folder shared by all runs, and its validity is checked once in initTestCase before any run.
class TestCli : public QObject {
    Q_OBJECT
    QTemporaryDir home;

    // Result of one run: `status` stays -1 when the program did not finish within the wait or did
    // not exit normally, so it never equals a real exit code; `out` and `err` are its standard
    // output and error, read as UTF-8.
    struct Run {
        int status = -1;
        QString out, err;
    };
    // Runs the game beside this test with `args`, without any display, in private folders.
    Run Quarlow(const QStringList& args) {
        // Dropping every display variable leaves the program with no display to open, which
        // playingNeedsADisplay counts on to get status 1.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // Each of these folders is pointed into the temporary `home`, so the program's settings
        // and data land there and not in the user's own folders.
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quarlow"), args);
        Run r;
        // After 20 seconds the process is killed and reaped so none outlives the test; the
        // returned Run keeps status -1 and empty output, which fails every status comparison.
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private slots:
    void initTestCase() { QVERIFY(home.isValid()); }

    void chancesTable() {
        const Run r = Quarlow({QStringLiteral("--chances"), QStringLiteral("2"), QStringLiteral("0"),
                               QStringLiteral("2"), QStringLiteral("3")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        QCOMPARE(lines[0], QStringLiteral("Track cards: spades 2, diamonds 0, clubs 2, hearts 3"));
        QCOMPARE(lines[2], QStringLiteral("Horse     Odds  Win     Pacemaker  Per $1  Bonus"));
        // Spades and clubs both hold 2 track cards, so their rows come out identical; diamonds
        // with none is the favourite at Even, and hearts with 3 is at 5-1.
        QCOMPARE(lines[3], QStringLiteral("Spades    3-1   18.70%  22.77%     -0.252  $5.69"));
        QCOMPARE(lines[4], QStringLiteral("Diamonds  Even  54.56%  37.94%     +0.091  $9.48"));
        QCOMPARE(lines[5], QStringLiteral("Clubs     3-1   18.70%  22.77%     -0.252  $5.69"));
        QCOMPARE(lines[6], QStringLiteral("Hearts    5-1    8.04%  16.52%     -0.518  $4.13"));
    }

    void helpNamesChances() {
        const Run r = Quarlow({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("--chances")));
        QVERIFY(r.out.contains(QStringLiteral("--seed <N>")));
    }

    void refused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        // Splitting on single spaces turns each test line into one argument per word; "--chances"
        // alone becomes a one-element list.
        const auto words = [](const char* line) { return QString::fromLatin1(line).split(QLatin1Char(' ')); };
        QTest::newRow("three counts") << words("--chances 2 0 2") << "4 counts";
        QTest::newRow("five counts") << words("--chances 2 0 2 3 0") << "4 counts";
        QTest::newRow("no counts") << words("--chances") << "4 counts";
        QTest::newRow("not a number") << words("--chances 2 x 2 3") << "\"x\" is not a count";
        QTest::newRow("a fraction") << words("--chances 2 0 2.5 2.5") << "\"2.5\" is not a count";
        QTest::newRow("five of a suit") << words("--chances 5 2 0 0") << "0 to 4 spades";
        QTest::newRow("seven of a suit") << words("--chances 0 0 0 7") << "0 to 4 hearts";
        QTest::newRow("negative") << words("--chances 4 4 -1 0") << "0 to 4 clubs";
        QTest::newRow("six in all") << words("--chances 2 2 2 0") << "7 cards in all, not 6";
        QTest::newRow("eight in all") << words("--chances 2 2 2 2") << "7 cards in all, not 8";
        QTest::newRow("unknown option") << words("--bogus") << "Unknown option";
        QTest::newRow("seed twice") << words("--seed 1 --seed 2") << "--seed is given 2 times";
        QTest::newRow("seed not a number") << words("--seed x") << "--seed takes a whole number";
    }
    void refused() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const Run r = Quarlow(args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        // A refusal must be exactly one line, prefixed "quarlow: " and ending in a newline, with
        // nothing written to standard output.
        QVERIFY2(r.err.startsWith(QStringLiteral("quarlow: ")) && r.err.count(QLatin1Char('\n')) == 1 &&
                     r.err.endsWith(QLatin1Char('\n')),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
    }

    // Without --chances the game needs a display, and says so.
    void playingNeedsADisplay() {
        // A valid seed without --chances tries to play; with no display that exits with 1, kept
        // apart from the status 2 of a refused command line.
        const Run r = Quarlow({QStringLiteral("--seed"), QStringLiteral("7")});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
