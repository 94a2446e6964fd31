// The game's files as they come: help pages in either encoding, pictures that are damaged or
// absurd, files whose names differ in letter case, special files where a game file belongs,
// and Qt's warnings about what the game survives by design kept off the error output.
#include "GameFixture.h"
#include "TestMain.h"
#include "core/GameFiles.h"
#include "help/HelpText.h"
#include "help/frm_help.h"
#include "kit/GamePicture.h"
#include "platform/QtPlatform.h"
#include "platform/QuietLog.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
QByteArray Shipped(const QString& relative) {
    QFile f(QCoreApplication::applicationDirPath() + '/' + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A GIF whose header claims `width` x `height` and holds one 1 x 1 frame.
QByteArray GifClaiming(quint16 width, quint16 height) {
    QByteArray g("GIF89a");
    g += char(width & 0xFF), g += char(width >> 8), g += char(height & 0xFF), g += char(height >> 8);
    g += QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9); // a two-colour table
    g += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 16);
    return g;
}

struct Captured {
    QtMsgType type;
    QString message;
};
std::vector<Captured> g_captured;
void Capture(QtMsgType type, const QMessageLogContext&, const QString& message) {
    g_captured.push_back({type, message});
}

// How a read run apart from the test ended.
struct Outcome {
    enum Kind { Returned, Hung, Crashed } kind = Crashed;
    std::array<qint64, 2> results{-1, -1};
    const char* What() const {
        return kind == Hung ? "the read blocked" : kind == Crashed ? "the reader crashed" : "returned";
    }
};

// Runs `read` in a child process that is killed after 5 s, so that a read that blocks fails the
// test at once instead of hanging it, and that (outside the sanitizer builds, whose shadow
// memory needs the address space) cannot grow by more than 1 GiB, so that an unbounded read
// fails instead of taking the machine's memory.
Outcome InChild(const std::function<std::array<qint64, 2>()>& read) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        ::alarm(5);
#ifndef __SANITIZE_ADDRESS__
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (statm.open(QIODevice::ReadOnly)) {
            const rlim_t pages = statm.readAll().split(' ').value(0).toULongLong();
            const rlim_t limit = pages * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
            const rlimit r{limit, limit};
            ::setrlimit(RLIMIT_AS, &r);
        }
#endif
        const std::array<qint64, 2> results = read();
        const bool sent = ::write(channel[1], results.data(), sizeof results) == sizeof results;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    Outcome outcome;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        ::close(channel[0]);
        return outcome;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        outcome.kind = Outcome::Hung;
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
             ::read(channel[0], outcome.results.data(), sizeof outcome.results) == sizeof outcome.results)
        outcome.kind = Outcome::Returned;
    ::close(channel[0]);
    return outcome;
}

// The real platform, with its program folder wherever the test puts its files.
struct RealPlatformIn : QtPlatform {
    QString folder;
    QString ProgramFolder() override { return folder; }
};

// Special files where a game file belongs, each made in the folder under the given name.
enum class Special { Regular, Fifo, Pagemap, Maps, DevZero, Folder, Loop, Dangling, CapPlusOne, Cap };

bool Make(Special kind, const QString& folder, const QString& name) {
    const QByteArray path = QFile::encodeName(folder + '/' + name);
    const auto linkTo = [&](const char* target) { return ::symlink(target, path.constData()) == 0; };
    const auto sparse = [&](qint64 size) {
        QFile f(QString::fromLocal8Bit(path));
        return f.open(QIODevice::WriteOnly) && f.resize(size);
    };
    switch (kind) {
    case Special::Regular: {
        QFile f(QString::fromLocal8Bit(path));
        return f.open(QIODevice::WriteOnly) && f.write("RIFF", 4) == 4;
    }
    case Special::Fifo:
        return ::mkfifo(path.constData(), 0600) == 0;
    case Special::Pagemap:
        return linkTo("/proc/self/pagemap");
    case Special::Maps:
        return linkTo("/proc/self/maps");
    case Special::DevZero:
        return linkTo("/dev/zero");
    case Special::Folder:
        return QDir(folder).mkdir(name);
    case Special::Loop:
        return ::symlink(qPrintable(name + ".other"), path.constData()) == 0 &&
               ::symlink(qPrintable(name), qPrintable(folder + '/' + name + ".other")) == 0;
    case Special::Dangling:
        return linkTo("nowhere");
    case Special::CapPlusOne:
        return sparse(kMaxGameFileBytes + 1);
    case Special::Cap:
        return sparse(kMaxGameFileBytes);
    }
    return false;
}

Q_LOGGING_CATEGORY(lcImageIo, "qt.gui.imageio")
Q_LOGGING_CATEGORY(lcOther, "qt.widgets.other")
} // namespace

class TestFiles : public QObject {
    Q_OBJECT

private slots:
    void helpText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("Rules\r\nok") << QStringLiteral("Rules\r\nok");
        QTest::newRow("UTF-8 with \u00e9")
            << QByteArray("Caf\xc3\xa9 \xe2\x82\xac") << QStringLiteral("Caf\u00e9 \u20ac");
        QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xef\xbb\xbf"
                                                                    "Caf\xc3\xa9")
                                                      << QStringLiteral("Caf\u00e9");
        QTest::newRow("byte order mark alone") << QByteArray("\xef\xbb\xbf"
                                                             "ok")
                                               << QStringLiteral("ok");
        QTest::newRow("Windows-1252 \u00e9")
            << QByteArray("Caf\xe9 \x80") << QStringLiteral("Caf\u00e9 \u20ac");
        // Valid UTF-8 for the most part, but a single stray byte makes the whole file Windows-1252.
        QTest::newRow("UTF-8 and one Windows-1252 byte")
            << QByteArray("Caf\xc3\xa9 \xe9") << QStringLiteral("Caf\u00c3\u00a9 \u00e9");
        QTest::newRow("sequence cut off at the end")
            << QByteArray("ok \xe2\x82") << QStringLiteral("ok \u00e2\u201a");
        QTest::newRow("overlong encoding") << QByteArray("\xc0\xaf") << QStringLiteral("\u00c0\u00af");
        QTest::newRow("encoded surrogate")
            << QByteArray("\xed\xa0\x80") << QStringLiteral("\u00ed\u00a0\u20ac");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void helpText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeHelpText(bytes), text);
    }

    void longLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // at a width of 5
        QTest::newRow("short lines") << "abc\r\nde\n\nx"
                                     << "abc\r\nde\n\nx";
        QTest::newRow("exactly the width") << "abcde\nabcde"
                                           << "abcde\nabcde";
        QTest::newRow("no space") << "abcdefghijkl"
                                  << "abcde\nfghij\nkl";
        QTest::newRow("at the last space") << "ab cd efgh ij"
                                           << "ab cd\nefgh\nij";
        QTest::newRow("space just past the width") << "abcde fgh"
                                                   << "abcde\nfgh";
        QTest::newRow("space first") << " abcdefg"
                                     << " abcd\nefg";
        QTest::newRow("long line between short ones") << "a\nbcdefgh\ni\n"
                                                      << "a\nbcdef\ngh\ni\n";
        QTest::newRow("empty") << ""
                               << "";
    }
    void longLines() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(BreakLongLines(text, 5), shown);
    }

    // The help page's own limit, and the game files' limit from the real platform: a page that
    // is no file or is too long reads as empty.
    void helpPageLimit_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("at the limit") << int(Special::Regular) << kMaxHelpFileBytes << kMaxHelpFileBytes;
        QTest::newRow("one byte past") << int(Special::Regular) << kMaxHelpFileBytes + 1 << qint64(0);
        QTest::newRow("FIFO") << int(Special::Fifo) << qint64(0) << qint64(0);
        QTest::newRow("symlink to /proc/self/pagemap") << int(Special::Pagemap) << qint64(0) << qint64(0);
    }
    void helpPageLimit() {
        QFETCH(int, kind);
        QFETCH(qint64, size);
        QFETCH(qint64, shown);
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("rules.txt"));
        QVERIFY(Make(Special(kind), dir.path(), QStringLiteral("rules.txt")));
        if (size > 0) QVERIFY(QFile::resize(page, size));
        const Outcome outcome = InChild([&] {
            QtPlatform real;
            Platform* previous = InstallPlatform(&real);
            const QString text = ReadHelpText(page);
            InstallPlatform(previous);
            return std::array<qint64, 2>{text.size(), text.count(QLatin1Char('\n'))};
        });
        QVERIFY2(outcome.kind == Outcome::Returned, outcome.What());
        // The page's bytes, in lines broken at the line limit.
        QCOMPARE(outcome.results[0] - outcome.results[1], shown);
        QVERIFY(outcome.results[1] >= shown / kMaxHelpLineLength);
    }

    // The help window reads its page files through the same decoding; the shipped pages read
    // as they always have.
    void helpFileRead() {
        FakePlatformGuard g;
        QTemporaryDir dir;
        const QString page = dir.path() + QStringLiteral("/rules.txt");
        WriteFile(page, "\xe2\x80\x9cQuarlow\xe2\x80\x9d");
        QCOMPARE(FrmHelp::ReadHelpFile(page), QStringLiteral("\u201cQuarlow\u201d"));
        for (const char* shipped : {"rules.txt", "brindt.txt"}) {
            const QByteArray bytes = Shipped(QLatin1String(shipped));
            QVERIFY(!bytes.isEmpty());
            QCOMPARE(FrmHelp::ReadHelpFile(QCoreApplication::applicationDirPath() + '/' + shipped),
                     DecodeWindows1252(bytes));
        }
    }

    // A game file that is something else: the real platform reads it through every way the game
    // reads its files, neither blocking nor reading without end. Expected: the size read, -1 for
    // refused, -2 for some bytes but not more than the limit.
    void specialFiles_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("expected");
        const auto row = [](const char* name, Special kind, qint64 expected) {
            QTest::newRow(name) << int(kind) << expected;
        };
        row("regular file", Special::Regular, 4);
        row("FIFO", Special::Fifo, -1);
        row("symlink to /proc/self/pagemap", Special::Pagemap, -1);
        row("symlink to /proc/self/maps", Special::Maps, -2);
        row("symlink to /dev/zero", Special::DevZero, -1);
        row("folder", Special::Folder, -1);
        row("symlink loop", Special::Loop, -1);
        row("dangling symlink", Special::Dangling, -1);
        row("one byte past the limit", Special::CapPlusOne, -1);
        row("exactly the limit", Special::Cap, kMaxGameFileBytes);
    }
    void specialFiles() {
        QFETCH(int, kind);
        QFETCH(qint64, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("SOUND")));
        QVERIFY(Make(Special(kind), dir.path() + QStringLiteral("/SOUND"), QStringLiteral("DEALSOFT.WAV")));
        const Outcome outcome = InChild([&] {
            RealPlatformIn real;
            real.folder = dir.path();
            Platform* previous = InstallPlatform(&real);
            QByteArray bytes;
            std::array<qint64, 2> sizes{-1, -1};
            if (real.ReadFile(dir.path() + QStringLiteral("/SOUND/DEALSOFT.WAV"), bytes))
                sizes[0] = bytes.size();
            if (ReadTextFile(GameFile(QStringLiteral("\\sound\\dealsoft.wav")), bytes))
                sizes[1] = bytes.size();
            InstallPlatform(previous);
            return sizes;
        });
        QVERIFY2(outcome.kind == Outcome::Returned, outcome.What());
        for (const qint64 size : outcome.results) {
            if (expected == -2)
                QVERIFY2(size > 0 && size <= kMaxGameFileBytes, qPrintable(QString::number(size)));
            else
                QCOMPARE(size, expected);
        }
    }

    // The name is switched, as fast as it goes, between a small file and something that must not
    // be read; whatever a read catches, it never blocks and never returns more than the small file.
    void swappedWhileRead_data() {
        QTest::addColumn<int>("other");
        QTest::newRow("FIFO") << int(Special::Fifo);
        QTest::newRow("file past the limit") << int(Special::CapPlusOne);
        QTest::newRow("/proc/self/pagemap") << int(Special::Pagemap);
    }
    void swappedWhileRead() {
        QFETCH(int, other);
        QTemporaryDir dir;
        QVERIFY(Make(Special::Regular, dir.path(), QStringLiteral("small")));
        QVERIFY(Make(Special(other), dir.path(), QStringLiteral("other")));
        const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("file")));
        const QByteArray next = name + ".next";
        const Outcome outcome = InChild([&] {
            std::atomic<bool> stop = false;
            // Each switch is atomic: a new symbolic link renamed over the name.
            std::thread swapper([&] {
                for (int i = 0; !stop; ++i) {
                    ::symlink(i % 2 ? "other" : "small", next.constData());
                    ::rename(next.constData(), name.constData());
                }
            });
            QtPlatform real;
            std::array<qint64, 2> counts{0, 0}; // small files read, anything else read
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 2000) {
                QByteArray bytes;
                if (real.ReadFile(QString::fromLocal8Bit(name), bytes)) ++counts[bytes == "RIFF" ? 0 : 1];
            }
            stop = true;
            swapper.join();
            return counts;
        });
        QVERIFY2(outcome.kind == Outcome::Returned, outcome.What());
        QVERIFY2(outcome.results[0] > 0, "the small file was never read");
        QCOMPARE(outcome.results[1], qint64(0));
    }

    void pictures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size"); // invalid: no picture
        const QByteArray gif = Shipped(QStringLiteral("SOUND/1.gif"));
        const QByteArray ico = Shipped(QStringLiteral("SOUND/tamsel.ico"));
        QVERIFY(gif.size() > 1000 && ico.size() > 1000);
        QTest::newRow("whole GIF") << gif << QByteArray() << QSize(282, 35);
        // Only the closing byte missing: every line of the picture is there.
        QTest::newRow("GIF without its closing byte") << gif.chopped(1) << QByteArray() << QSize(282, 35);
        QTest::newRow("GIF cut at three quarters") << gif.left(gif.size() * 3 / 4) << QByteArray() << QSize();
        QTest::newRow("GIF cut in half") << gif.left(gif.size() / 2) << QByteArray() << QSize();
        QTest::newRow("GIF cut in its header") << gif.left(20) << QByteArray() << QSize();
        QTest::newRow("GIF claiming 65535 x 65535") << GifClaiming(65535, 65535) << QByteArray() << QSize();
        QTest::newRow("GIF claiming 2 x 3") << GifClaiming(2, 3) << QByteArray() << QSize(2, 3);
        QTest::newRow("whole icon") << ico << QByteArray("ICO") << QSize(16, 16);
        QTest::newRow("icon cut after its directory") << ico.left(40) << QByteArray("ICO") << QSize();
        QTest::newRow("text") << QByteArray("not a picture at all") << QByteArray() << QSize();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QSize();
    }
    void pictures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        const QImage image = LoadGamePicture(bytes, format.isEmpty() ? nullptr : format.constData());
        QCOMPARE(image.isNull(), !size.isValid());
        if (size.isValid()) QCOMPARE(image.size(), size);
    }

    // A truncated header picture shows nothing, as a missing one does, through the game's own
    // lookup of "\sound\<n>.gif".
    void damagedHeaderPicture() {
        FakePlatformGuard g;
        QTemporaryDir dir;
        g.fake.folder = dir.path();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Sound")));
        const QByteArray gif = Shipped(QStringLiteral("SOUND/1.gif"));
        WriteFile(dir.path() + QStringLiteral("/Sound/1.GIF"), gif);
        WriteFile(dir.path() + QStringLiteral("/Sound/2.GIF"), gif.left(gif.size() * 2 / 3));
        QCOMPARE(LoadHeaderPicture(1).size(), QSize(282, 35));
        QVERIFY(LoadHeaderPicture(2).isNull());
        QVERIFY(LoadHeaderPicture(3).isNull());
    }

    // The deal sound and the window icon are found whatever the letter case of their names.
    void soundAndIconInAnyLetterCase() {
        FakePlatformGuard g;
        GameTable table;
        QTemporaryDir dir;
        g.fake.folder = dir.path();
        g.fake.script.assign(47, 0.0f);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sound")));
        const QByteArray deal("RIFF dealsoft");
        WriteFile(dir.path() + QStringLiteral("/sound/dealsoft.wav"), deal);
        WriteFile(dir.path() + QStringLiteral("/sound/TAMSEL.ICO"),
                  Shipped(QStringLiteral("SOUND/tamsel.ico")));
        BoardGame game;
        // The icon's own 16 x 16 picture, not the ace of spades standing in for it.
        QCOMPARE(game.board.windowIcon().availableSizes(), QList<QSize>{QSize(16, 16)});
        game.board.mnu_deal->trigger();
        QVERIFY(std::count(g.fake.sounds.begin(), g.fake.sounds.end(), deal) >= 7);
    }

    // The same through Qt itself: a cut icon says nothing.
    void quietLogOfRealWarnings() {
        g_captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Capture);
        InstallQuietLog();
        QVERIFY(LoadGamePicture(Shipped(QStringLiteral("SOUND/tamsel.ico")).left(40), "ICO").isNull());
        qWarning("a warning of the game's own");
        qInstallMessageHandler(previous);
        QCOMPARE(g_captured.size(), size_t(1));
        QCOMPARE(g_captured[0].message, QStringLiteral("a warning of the game's own"));
    }

    void quietLog_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("imageCategory");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("shown");
        const int warning = QtWarningMsg, critical = QtCriticalMsg;
        QTest::newRow("seek in a cut picture")
            << warning << false << "QBuffer::seek: Invalid pos: 54" << false;
        QTest::newRow("no browser") << warning << false
                                    << "Unable to detect a web browser to launch 'https://x.example/'"
                                    << false;
        QTest::newRow("no runtime folder")
            << warning << false << "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/x'" << false;
        QTest::newRow("oversized picture")
            << warning << true
            << "QImageIOHandler: Rejecting image as it exceeds the current allocation limit of 128 megabytes"
            << false;
        QTest::newRow("picture reader warning") << warning << true << "libpng warning: iCCP" << false;
        QTest::newRow("critical picture message") << critical << true << "something real" << true;
        QTest::newRow("other warning")
            << warning << false << "QWidget::setLayout: already has a layout" << true;
        QTest::newRow("seek, but critical") << critical << false << "QBuffer::seek: Invalid pos: 54" << true;
        QTest::newRow("the same words later on")
            << warning << false << "Failed: Unable to detect a web browser to launch" << true;
    }
    // Dropped warnings never reach the handler underneath; every other message does, unchanged.
    void quietLog() {
        QFETCH(int, type);
        QFETCH(bool, imageCategory);
        QFETCH(QString, message);
        QFETCH(bool, shown);
        g_captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Capture);
        InstallQuietLog();
        const QLoggingCategory& category = imageCategory ? lcImageIo() : lcOther();
        if (type == QtWarningMsg)
            qCWarning(category, "%s", qPrintable(message));
        else
            qCCritical(category, "%s", qPrintable(message));
        qInstallMessageHandler(previous);
        QCOMPARE(g_captured.size(), size_t(shown ? 1 : 0));
        if (shown) QCOMPARE(g_captured[0].message, message);
    }
};

QUARLOW_TEST_MAIN(TestFiles)
#include "test_files.moc"
