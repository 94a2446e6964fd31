// The game core: deck and shuffle, the rounded draw, Pause, reading files, the sound decoder
// and the rules of a race.
#include "FakePlatform.h"
#include "GameFixture.h"
#include "core/GameRules.h"
#include "core/Module1.h"
#include "platform/QtPlatform.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <set>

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

std::vector<Integer> DeckVector() {
    return std::vector<Integer>(Deck + 1, Deck + 53);
}

std::vector<Integer> Unshuffled() {
    std::vector<Integer> d;
    for (int i = 1; i <= 52; ++i)
        d.push_back(Integer(i));
    std::swap(d[1], d[13]);
    std::swap(d[2], d[26]);
    std::swap(d[3], d[39]);
    return d;
}
} // namespace

class TestCore : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetProgramState(); }

    void shuffleWithExtremeGenerators() {
        FakePlatformGuard g;
        // Always 0: nothing moves after the aces are brought forward.
        g.fake.script.assign(47, 0.0f);
        ShuffleDeck();
        QCOMPARE(DeckVector(), Unshuffled());
        QCOMPARE(g.fake.reseeds, 1);
        QCOMPARE(g.fake.draws, 47);

        // Always the largest value below 1: every step exchanges position j with 52.
        g.fake.script.assign(47, std::nextafter(1.0f, 0.0f));
        ShuffleDeck();
        std::vector<Integer> expected = Unshuffled();
        for (int j = 5; j <= 51; ++j)
            std::swap(expected[j - 1], expected[51]);
        QCOMPARE(DeckVector(), expected);
        QCOMPARE(Deck[5], Integer(52));
    }

    void roundedDrawSendsHalvesToEven() {
        QCOMPARE(RoundedPosition(0.5f, 52, 5), Integer(28)); // 28.5
        QCOMPARE(RoundedPosition(0.5f, 52, 7), Integer(30)); // 29.5
        QCOMPARE(RoundedPosition(0.0f, 52, 51), Integer(51));
        QCOMPARE(RoundedPosition(std::nextafter(1.0f, 0.0f), 52, 5), Integer(52));

        // In the shuffle: a first draw of 0.5 exchanges positions 5 and 28.
        FakePlatformGuard g;
        g.fake.script.assign(47, 0.0f);
        g.fake.script[0] = 0.5f;
        ShuffleDeck();
        std::vector<Integer> expected = Unshuffled();
        std::swap(expected[4], expected[27]);
        QCOMPARE(DeckVector(), expected);
    }

    void roundedDrawHalvesTheEndValues() {
        // n - i = 3: k = i and k = n come up half as often as each inner value.
        FakePlatformGuard g;
        std::map<int, int> seen;
        const int draws = 60000;
        for (int t = 0; t < draws; ++t)
            ++seen[RoundedPosition(Sys().Random(), 52, 49)];
        QCOMPARE(seen.size(), size_t(4));
        const double expected[] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
        for (int k = 49; k <= 52; ++k)
            QVERIFY(std::abs(seen[k] / double(draws) - expected[k - 49]) < 0.01);
    }

    void everyShuffleIsAPermutationWithAcesInFront() {
        FakePlatformGuard g;
        std::set<std::vector<Integer>> distinct;
        for (int t = 0; t < 500; ++t) {
            ShuffleDeck();
            QCOMPARE((std::vector<Integer>{Deck[1], Deck[2], Deck[3], Deck[4]}),
                     (std::vector<Integer>{1, 14, 27, 40}));
            std::vector<Integer> sorted = DeckVector();
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < 52; ++i)
                QCOMPARE(sorted[i], Integer(i + 1));
            distinct.insert(DeckVector());
        }
        QCOMPARE(distinct.size(), size_t(500));
    }

    void scriptedDeckFixtureLaysOutTheDeck() {
        FakePlatformGuard g;
        const auto cards = DeckStartingWith({CardOf(2, 5), CardOf(4, 13), CardOf(1, 2)});
        ScriptDeck(g.fake, cards);
        ShuffleDeck();
        QCOMPARE(std::vector<Integer>(Deck + 5, Deck + 53), cards);
    }

    void pauseWaitsHandlesEventsAndReturnsAtOnceForNothing() {
        FakePlatformGuard g;
        int waits = 0;
        g.fake.onWait = [&] { ++waits; };
        bool fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        const double start = g.fake.now;
        Pause(0.36f);
        QVERIFY(g.fake.now - start >= 0.36 - 1e-6);
        QVERIFY(fired);

        waits = 0;
        const double before = g.fake.now;
        Pause(0.0f);
        Pause(-1.0f);
        QCOMPARE(waits, 0);
        QCOMPARE(g.fake.now, before);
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

    void readTextFile() {
        FakePlatformGuard g;
        QTemporaryDir dir;
        QByteArray text = "left over";
        const QString missing = dir.filePath("missing.wav");
        QVERIFY(!ReadTextFile(missing, text));
        QVERIFY(text.isEmpty());
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!ReadTextFile(dir.path(), text)); // a folder

        struct Case {
            QByteArray content, expected;
        };
        const QByteArray binary("\0\x01\xff\x80 RIFF\r\n\x1a", 12);
        const Case cases[] = {
            {"  abc  ", "abc"},
            {"   ", ""},
            {"", ""},
            {binary + "  ", binary},
            {QByteArray(2048, 'x'), QByteArray(2048, 'x')},
            {" " + QByteArray(1022, 'y') + " ", QByteArray(1022, 'y')},
        };
        for (const Case& c : cases) {
            QFile f(dir.filePath("t.bin"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.content);
            f.close();
            QVERIFY(ReadTextFile(f.fileName(), text));
            QCOMPARE(text, c.expected);
        }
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

    void gameFileFindsFoldersInAnyLetterCase() {
        FakePlatformGuard g;
        QTemporaryDir dir;
        g.fake.folder = dir.path();
        QDir(dir.path()).mkdir("SOUND");
        QFile f(dir.filePath("SOUND/6.gif"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(GameFile("\\sound\\6.gif"), dir.filePath("SOUND/6.gif"));
        QCOMPARE(GameFile("\\SOUND\\6.GIF"), dir.filePath("SOUND/6.gif"));
        QCOMPARE(GameFile("\\SOUND\\26.WAV"), dir.filePath("SOUND/26.WAV")); // missing stays as asked
    }

    void playWaveHandsOnlyRealImagesToThePlayer() {
        FakePlatformGuard g;
        PlayWave(QByteArray());
        QVERIFY(g.fake.sounds.empty());
        const QByteArray w = Wave(10);
        PlayWave(w);
        QCOMPARE(g.fake.sounds.size(), size_t(1));
        QCOMPARE(g.fake.sounds[0], w);
    }

    void oddsScale() {
        const std::pair<const char*, int> expected[] = {
            {"Even", 1}, {"2-1", 2}, {"3-1", 3}, {"5-1", 5}, {"10-1", 10}};
        for (int c = 0; c <= 4; ++c) {
            QCOMPARE(QString(OddsFor(c).text), QString(expected[c].first));
            QCOMPARE(int(OddsFor(c).multiplier), expected[c].second);
        }
        QCOMPARE(RedealSuit({0, 2, 1, 4, 0}), 0);
        QCOMPARE(RedealSuit({0, 0, 5, 1, 1}), 2);
        QCOMPARE(RedealSuit({0, 0, 0, 0, 7}), 4);
    }

    void raceSettlementPaysTheWinnerAndTakesTheLosersBets() {
        // Bets: computers on horses 1..3, the human on 4. Horse 2 takes the pacemaker and wins.
        const Integer horse[5] = {0, 1, 2, 3, 4}, bet[5] = {0, 10, 25, 50, 100};
        for (int i = 1; i <= 4; ++i)
            Players[i] = {horse[i], bet[i], 500};
        ResetRaceVariables();
        OddsMultiplier[1] = 2, OddsMultiplier[2] = 5, OddsMultiplier[3] = 1, OddsMultiplier[4] = 3;
        int total = 0;
        for (int i = 1; i <= 4; ++i)
            total += Players[i].Bank;

        QCOMPARE(AdvanceHorse(4), Move::Ordinary);
        for (int step = 0; step < 3; ++step)
            QCOMPARE(AdvanceHorse(2), Move::Ordinary);
        QCOMPARE(AdvanceHorse(2), Move::Pacemaker);
        QCOMPARE(Players[2].Bank, Integer(525));
        for (int step = 0; step < 3; ++step)
            QCOMPARE(AdvanceHorse(4), Move::Ordinary);
        QCOMPARE(PacemakerSuit, Integer(2)); // a second horse at cell 4 takes nothing
        QCOMPARE(Players[4].Bank, Integer(500));
        for (int step = 0; step < 3; ++step)
            QCOMPARE(AdvanceHorse(2), Move::Ordinary);
        QCOMPARE(AdvanceHorse(2), Move::Finish);
        QVERIFY(RaceOver);
        QCOMPARE(RaceNumber, Integer(1));
        QCOMPARE(RacesFinished, Integer(1));

        const WinnerPayoff w = SettleWinner(2);
        QCOMPARE(w.player, 2);
        QCOMPARE(w.payoff, Integer(125));
        QCOMPARE(w.displayed, Integer(150));
        SettleLosers();
        const Integer banks[5] = {0, 490, 650, 450, 400};
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(Players[i].Bank, banks[i]);
        int after = 0;
        for (int i = 1; i <= 4; ++i)
            after += Players[i].Bank;
        QCOMPARE(after - total, 25 * 5 + 25 - (10 + 50 + 100));
    }

    void newGameOnlyAfterTheFifthRace() {
        RaceNumber = 4, RacesFinished = 4, RaceCount = 4;
        Players[1].Bank = 900;
        QVERIFY(!BeginNewGameIfOver());
        QCOMPARE(Players[1].Bank, Integer(900));
        RaceNumber = 5, RacesFinished = 5, RaceCount = 5;
        QVERIFY(BeginNewGameIfOver());
        QCOMPARE(RaceNumber, Integer(0));
        QCOMPARE(RacesFinished, Integer(0));
        QCOMPARE(RaceCount, Integer(0));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(Players[i].Bank, Integer(500));
    }
};

QTEST_MAIN(TestCore)
#include "test_core.moc"
