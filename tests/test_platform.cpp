// The Qt platform: the real clock under Pause, reading files, and a seeded random source.
#include "FakePlatform.h"
#include "FakeTable.h"
#include "GameFixture.h"
#include "core/Cards.h"
#include "core/GameRules.h"
#include "core/Waiting.h"
#include "platform/QtPlatform.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// The seven track cards of the first deal of a game started with `seed`, as the program plays
// it: the flow shuffles once when it is built and again when the player deals.
std::vector<int> FirstTrack(std::uint32_t seed) {
    QtPlatform real;
    real.SetSeed(seed);
    Platform* old = InstallPlatform(&real);
    FakeTable table;
    table.answer = false; // the bet screen closed unanswered: the deal stops there
    table.bet = {};
    std::vector<int> track;
    {
        RaceFlow flow(real, table);
        flow.DealRace();
        for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k)
            track.push_back(flow.State().Deck[k]);
    }
    InstallPlatform(old);
    return track;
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
        QCOMPARE(std::vector<int>(game.Deck.begin() + 5, game.Deck.end()), cards);
    }

    void aSeedDealsTheSameGameAgain() {
        // Pinned: seed 7 deals this first track on every machine and every run (three, nine and
        // ten of hearts, two of spades, two of clubs, six of clubs, three of spades).
        const std::vector<int> seven = FirstTrack(7);
        QCOMPARE(seven, (std::vector<int>{42, 48, 49, 2, 28, 32, 3}));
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
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
