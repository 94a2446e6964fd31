// The Qt platform: the real clock under Pause, reading files, a seeded random source, and the
// sound decoder's handling of bad images.
#include "FakePlatform.h"
#include "GameFixture.h"
#include "core/GameRules.h"
#include "core/Module1.h"
#include "platform/QtPlatform.h"
#include "platform/WavDecoder.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

namespace {
// A WAV image: RIFF header, fmt chunk and data chunk with `frames` 16-bit mono samples.
QByteArray Wave(int frames, int rate = 22050, int channels = 1, int bits = 16, quint16 tag = 1) {
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(tag, fmt.data());
    qToLittleEndian<quint16>(quint16(channels), fmt.data() + 2);
    qToLittleEndian<quint32>(quint32(rate), fmt.data() + 4);
    qToLittleEndian<quint32>(quint32(rate * channels * bits / 8), fmt.data() + 8);
    qToLittleEndian<quint16>(quint16(channels * bits / 8), fmt.data() + 12);
    qToLittleEndian<quint16>(quint16(bits), fmt.data() + 14);
    QByteArray data(frames * channels * bits / 8, '\x11');
    QByteArray out = "RIFF" + QByteArray(4, '\0') + "WAVE";
    auto chunk = [&](const char* id, const QByteArray& body) {
        out += id;
        QByteArray len(4, '\0');
        qToLittleEndian<quint32>(quint32(body.size()), len.data());
        out += len + body;
    };
    chunk("fmt ", fmt);
    chunk("data", data);
    qToLittleEndian<quint32>(quint32(out.size() - 8), out.data() + 4);
    return out;
}

// The seven track cards of the first deal of a game started with `seed`: the board shuffles
// once when it is created and again when the player deals.
std::vector<Integer> FirstTrack(std::uint32_t seed) {
    QtPlatform real;
    real.SetSeed(seed);
    Platform* old = InstallPlatform(&real);
    GameState g;
    ShuffleDeck(g);
    ShuffleDeck(g);
    InstallPlatform(old);
    return std::vector<Integer>(g.Deck.begin() + kFirstTrackCard, g.Deck.begin() + kLastTrackCard + 1);
}
} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void scriptedDeckFixtureLaysOutTheDeck() {
        FakePlatformGuard g;
        const auto cards = DeckStartingWith({CardOf(2, 5), CardOf(4, 13), CardOf(1, 2)});
        ScriptDeck(g.fake, cards);
        GameState game;
        ShuffleDeck(game);
        QCOMPARE(std::vector<Integer>(game.Deck.begin() + 5, game.Deck.end()), cards);
    }

    void aSeedDealsTheSameGameAgain() {
        // Pinned: seed 7 deals this first track on every machine and every run (three, nine and
        // ten of hearts, two of spades, two of clubs, six of clubs, three of spades).
        const std::vector<Integer> seven = FirstTrack(7);
        QCOMPARE(seven, (std::vector<Integer>{42, 48, 49, 2, 28, 32, 3}));
        QCOMPARE(FirstTrack(7), seven);
        QVERIFY(FirstTrack(8) != seven);

        // Seeded, the reseeds at every shuffle and before the computer bets go on with the one
        // sequence instead of restarting from the time of day.
        QtPlatform a, b;
        a.SetSeed(7);
        b.SetSeed(7);
        for (int i = 0; i < 3; ++i) {
            a.Reseed();
            b.Reseed();
            QCOMPARE(a.Random(), b.Random());
        }
    }

    void pauseOnTheRealClockSleepsInTheEventLoop() {
        // Counts the rounds of the wait: sleeping through it takes a few, polling would take hundreds.
        struct Counting : QtPlatform {
            int waits = 0;
            void WaitForEvents(double seconds) override {
                ++waits;
                QtPlatform::WaitForEvents(seconds);
            }
        } real;
        Platform* old = InstallPlatform(&real);
        bool fired = false;
        QTimer::singleShot(20, [&] { fired = true; });
        const double start = real.Clock();
        Pause(0.1f);
        const double waited = real.Clock() - start;
        InstallPlatform(old);
        QVERIFY(waited >= 0.1);
        QVERIFY(fired);
        QVERIFY2(real.waits <= 5, qPrintable(QString::number(real.waits)));
    }

    void realPlatformRefusesFoldersAndMissingFiles() {
        QtPlatform real;
        QTemporaryDir dir;
        QByteArray out = "x";
        QVERIFY(!real.ReadFile(dir.path(), out));
        QVERIFY(out.isEmpty());
        QVERIFY(!real.ReadFile(dir.filePath("none"), out));
        QVERIFY(!QFile::exists(dir.filePath("none")));
    }

    void decoderClampsOrRefusesBadImages() {
        const QByteArray good = Wave(100);
        QByteArray hugeData = good;
        qToLittleEndian<quint32>(0x7ffffff0u, hugeData.data() + good.indexOf("data") + 4);
        QByteArray zeroChannels = good;
        qToLittleEndian<quint16>(0, zeroChannels.data() + 22);
        struct Case {
            const char* name;
            QByteArray image;
            qsizetype pcmBytes; // -1: no sound
        };
        const Case cases[] = {
            {"whole", good, 200},
            {"trimmed end", good.left(good.size() - 7), 192}, // whole frames of what is left
            {"data length past the end", hugeData, 200},
            {"empty", QByteArray(), -1},
            {"header only", good.left(12), -1},
            {"cut inside fmt", good.left(30), -1},
            {"not a wave", QByteArray(5000, 'Z'), -1},
            {"zero channels", zeroChannels, -1},
            {"24-bit", Wave(10, 22050, 1, 24), -1},
            {"compressed", Wave(10, 22050, 1, 16, 2), -1},
            {"stereo 8-bit", Wave(10, 44100, 2, 8), 20},
        };
        for (const Case& c : cases) {
            const DecodedWave w = DecodeWave(c.image);
            if (c.pcmBytes < 0) {
                QVERIFY2(!w.IsValid(), c.name);
            } else {
                QVERIFY2(w.IsValid(), c.name);
                QCOMPARE(w.pcm.size(), c.pcmBytes);
            }
        }
        QCOMPARE(DecodeWave(Wave(22050)).DurationUs(), qint64(1000000));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
