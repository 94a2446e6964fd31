// The splash picture shipped as files drawn at build time: the files match what the artwork code
// draws, the splash shows them, and it draws the picture itself when they cannot be used.
#include "FakePlatform.h"
#include "TestMain.h"
#include "assets/art/Art.h"
#include "core/GameFiles.h"
#include "kit/GamePicture.h"
#include "shell/frm_splash.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
const QRgb kMark = qRgb(1, 2, 3); // a colour the drawn splash never has throughout

QImage Argb(const QPixmap& p) {
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of the splash's size at `dpr` in the mark colour.
QByteArray MarkedPng(int dpr, QSize size = QSize(440, 363)) {
    QImage image(size * dpr, QImage::Format_RGB32);
    image.fill(kMark);
    return Png(image);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}
} // namespace

class TestSplash : public QObject {
    Q_OBJECT
    std::unique_ptr<FakePlatformGuard> g;
    std::unique_ptr<QTemporaryDir> dir;

    FakePlatform& Fake() { return g->fake; }
    // The game's files in a folder of the test's own; the SOUND folder marks it as the game's.
    void UseOwnFolder() {
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("SOUND")));
        Fake().folder = dir->path();
    }

private slots:
    void init() {
        g = std::make_unique<FakePlatformGuard>();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        g.reset();
        dir.reset();
    }

    // The files the build placed beside the game hold exactly what the artwork code draws here.
    void shippedFilesMatchTheDrawing_data() {
        QTest::addColumn<int>("dpr");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << QStringLiteral("splash.png");
        QTest::newRow("2") << 2 << QStringLiteral("splash@2x.png");
    }
    void shippedFilesMatchTheDrawing() {
        QFETCH(int, dpr);
        QFETCH(QString, name);
        QByteArray bytes;
        QVERIFY2(Sys().ReadFile(GameFile(name), bytes), qPrintable(name + " was not built"));
        const QImage shipped = LoadGamePicture(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = Argb(Art::Splash(dpr));
        QCOMPARE(shipped.size(), QSize(440, 363) * dpr);
        QVERIFY(shipped == drawn);
        QVERIFY(Argb(SplashArt(dpr)) == drawn);
        QCOMPARE(SplashArt(dpr).devicePixelRatio(), qreal(dpr));
    }

    // What is beside the game, and whether the splash takes it or draws its picture instead.
    void shippedOrDrawn_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shipped");
        const QByteArray one = MarkedPng(1), two = MarkedPng(2);
        QTest::newRow("1: shipped") << 1.0 << "splash.png" << one << true;
        QTest::newRow("2: shipped") << 2.0 << "splash@2x.png" << two << true;
        QTest::newRow("1: name in capitals") << 1.0 << "SPLASH.PNG" << one << true;
        QTest::newRow("1: missing") << 1.0 << "other.png" << one << false;
        QTest::newRow("2: only the 1x file") << 2.0 << "splash.png" << one << false;
        QTest::newRow("1: truncated") << 1.0 << "splash.png" << one.left(one.size() / 2) << false;
        QTest::newRow("1: no picture") << 1.0 << "splash.png" << QByteArray("not a picture") << false;
        QTest::newRow("1: the 2x picture") << 1.0 << "splash.png" << two << false;
        QTest::newRow("1: wrong size") << 1.0 << "splash.png" << MarkedPng(1, QSize(441, 363)) << false;
        QTest::newRow("1.5: neither ratio") << 1.5 << "splash.png" << one << false;
    }
    void shippedOrDrawn() {
        QFETCH(qreal, dpr);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shipped);
        UseOwnFolder();
        WriteFile(dir->filePath(name), bytes);
        if (dpr == 1.5) WriteFile(dir->filePath(QStringLiteral("splash@2x.png")), MarkedPng(2));

        const QPixmap art = SplashArt(dpr);
        QCOMPARE(art.devicePixelRatio(), dpr);
        QCOMPARE(art.size(), (QSizeF(440, 363) * dpr).toSize());
        if (shipped) {
            const QImage image = Argb(art);
            QCOMPARE(image.pixel(0, 0), kMark);
            QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), kMark);
        } else {
            QVERIFY(Argb(art) == Argb(Art::Splash(dpr)));
        }
    }

    // The window itself shows the shipped picture from its top left corner.
    void splashWindowShowsTheShippedPicture() {
        UseOwnFolder();
        WriteFile(dir->filePath(QStringLiteral("splash.png")), MarkedPng(1));
        FrmSplash* splash = new FrmSplash();
        QVERIFY(splash->Started());
        const QImage shot = splash->grab().toImage();
        QCOMPARE(shot.pixel(0, 0), kMark);
        QCOMPARE(shot.pixel(439, 362), kMark);
        delete splash;
    }
};

QUARLOW_TEST_MAIN(TestSplash)
#include "test_splash.moc"
