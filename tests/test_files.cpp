// The game's files as they come: help pages in either encoding, pictures that are damaged or
// absurd, files whose names differ in letter case, and Qt's warnings about what the game
// survives by design kept off the error output.
#include "GameFixture.h"
#include "TestMain.h"
#include "help/HelpText.h"
#include "help/frm_help.h"
#include "kit/GamePicture.h"
#include "platform/QuietLog.h"

#include <QAction>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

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
