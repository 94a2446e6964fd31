// The exact chances of a race, without a display: against races run through the game's own
// rules, against values worked out by hand, and as the player reads them.
#include "FakePlatform.h"
#include "core/Cards.h"
#include "core/Chances.h"
#include "core/GameRules.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <random>

Q_DECLARE_METATYPE(SuitCounts)

namespace {
constexpr int kCardsPerSuit = kRanks - 1;

// Every legal track: each suit 0..4 cards, seven in all.
std::vector<SuitCounts> LegalTracks() {
    std::vector<SuitCounts> tracks;
    for (int s = 0; s <= 4; ++s)
        for (int d = 0; d <= 4; ++d)
            for (int c = 0; c <= 4; ++c) {
                const int h = 7 - s - d - c;
                if (h >= 0 && h <= 4) tracks.push_back({0, s, d, c, h});
            }
    return tracks;
}

struct Tally {
    std::array<long, kSuits + 1> wins{};
    std::array<long, kSuits + 1> pacemakers{};
    long races = 0;
};

// Runs `races` races on decks dealt with `track`'s counts: the aces where the game's shuffle
// puts them, the track cards at 5..11, and behind them the other 41 cards in an order drawn
// from the seeded platform, every order equally likely. The game's own shuffle is not used for
// those: its rounded draw is uneven by design, which moves a horse's chance by up to a point.
// The race itself is the game's: the burned card, TurnCard and AdvanceHorse to the finish.
Tally RunRaces(const SuitCounts& track, long races, FakePlatform& random) {
    GameState g;
    ShuffleDeck(g);
    std::vector<int> trackCards, unseen;
    for (int s = 1; s <= kSuits; ++s)
        for (int rank = 2; rank <= kRanks; ++rank)
            (rank - 2 < track[s] ? trackCards : unseen).push_back((s - 1) * kRanks + rank);
    std::copy(trackCards.begin(), trackCards.end(), g.Deck.begin() + kFirstTrackCard);
    Tally t;
    for (; t.races < races; ++t.races) {
        for (int i = int(unseen.size()) - 1; i > 0; --i)
            std::swap(unseen[i], unseen[std::min(i, int(random.Random() * float(i + 1)))]);
        std::copy(unseen.begin(), unseen.end(), g.Deck.begin() + kBurnedCard);
        ResetRaceVariables(g);
        int suit = 0;
        do
            suit = SuitOf(TurnCard(g));
        while (AdvanceHorse(g, suit) != Move::Finish);
        ++t.wins[suit];
        ++t.pacemakers[g.PacemakerSuit];
    }
    return t;
}
} // namespace

class TestChances : public QObject {
    Q_OBJECT

private slots:
    // 3 x 70,000 races: a track with a suit at 4 cards, one with a suit at none, and one with
    // both. Each chance must lie within 4 standard errors of the share of races.
    void chancesMatchTheGamesRaces_data() {
        QTest::addColumn<SuitCounts>("track");
        QTest::newRow("4 1 1 1") << SuitCounts{0, 4, 1, 1, 1};
        QTest::newRow("2 0 2 3") << SuitCounts{0, 2, 0, 2, 3};
        QTest::newRow("1 4 0 2") << SuitCounts{0, 1, 4, 0, 2};
    }
    void chancesMatchTheGamesRaces() {
        QFETCH(SuitCounts, track);
        FakePlatformGuard guard;
        guard.fake.generator.seed(20261 + track[1] * 1000 + track[2] * 100 + track[3] * 10 + track[4]);
        const long races = 70000;
        const Tally t = RunRaces(track, races, guard.fake);
        QCOMPARE(t.wins[0] + t.pacemakers[0], 0L);
        const RaceChances c = ChancesFor(track);
        for (int s = 1; s <= kSuits; ++s) {
            const struct {
                const char* what;
                double chance;
                long count;
            } checks[] = {{"win", c.win[s], t.wins[s]}, {"pacemaker", c.pacemaker[s], t.pacemakers[s]}};
            for (const auto& k : checks) {
                const double share = double(k.count) / races;
                const double error = std::sqrt(k.chance * (1 - k.chance) / races);
                if (std::abs(share - k.chance) > 4 * error)
                    QFAIL(qPrintable(QStringLiteral("%1 %2: %3 of races, worked out %4 (%5 standard errors)")
                                         .arg(SuitName(s), QString::fromLatin1(k.what))
                                         .arg(share)
                                         .arg(k.chance)
                                         .arg((share - k.chance) / error, 0, 'f', 1)));
            }
        }
        // A horse whose suit holds 4 track cards has 8 cards left; with the burned card among
        // them it cannot finish, but it still wins sometimes.
        for (int s = 1; s <= kSuits; ++s)
            if (track[s] == 4) QVERIFY(t.wins[s] > 0);
    }

    // Worked out independently of this code.
    void knownTracks_data() {
        QTest::addColumn<SuitCounts>("track");
        QTest::addColumn<int>("horse");
        QTest::addColumn<double>("win");
        QTest::addColumn<double>("perDollar");
        QTest::newRow("2 0 2 3 diamonds") << SuitCounts{0, 2, 0, 2, 3} << 2 << 0.546 << 0.09;
        QTest::newRow("2 0 2 3 hearts") << SuitCounts{0, 2, 0, 2, 3} << 4 << 0.080 << -0.52;
        QTest::newRow("4 1 1 1 spades") << SuitCounts{0, 4, 1, 1, 1} << 1 << 0.020 << -0.79;
        QTest::newRow("0 1 3 3 spades") << SuitCounts{0, 0, 1, 3, 3} << 1 << 0.521 << 0.04;
    }
    void knownTracks() {
        QFETCH(SuitCounts, track);
        QFETCH(int, horse);
        QFETCH(double, win);
        QFETCH(double, perDollar);
        const RaceChances c = ChancesFor(track);
        QVERIFY2(std::abs(c.win[horse] - win) <= 0.0005, qPrintable(QString::number(c.win[horse])));
        QVERIFY2(std::abs(c.ReturnPerDollar(horse) - perDollar) <= 0.005,
                 qPrintable(QString::number(c.ReturnPerDollar(horse))));
    }

    // Over every legal track: one horse wins and one takes the bonus, exactly; a suit with more
    // cards left is never less likely to win; the posted odds are the game's.
    void everyTrackAddsUp() {
        const std::vector<SuitCounts> tracks = LegalTracks();
        QCOMPARE(int(tracks.size()), 80);
        for (const SuitCounts& track : tracks) {
            const RaceChances c = ChancesFor(track);
            double wins = 0, pacemakers = 0;
            for (int s = 1; s <= kSuits; ++s) {
                wins += c.win[s];
                pacemakers += c.pacemaker[s];
                QCOMPARE(c.multiplier[s], int(OddsFor(track[s]).multiplier));
                for (int t = 1; t <= kSuits; ++t)
                    if (track[s] < track[t]) QVERIFY(c.win[s] > c.win[t]);
            }
            QVERIFY2(std::abs(wins - 1) <= 1e-12, qPrintable(QString::number(wins - 1)));
            QVERIFY2(std::abs(pacemakers - 1) <= 1e-12, qPrintable(QString::number(pacemakers - 1)));
        }
    }

    void illegalTracksHaveNoChances_data() {
        QTest::addColumn<SuitCounts>("track");
        QTest::addColumn<bool>("legal");
        QTest::newRow("legal") << SuitCounts{0, 4, 3, 0, 0} << true;
        QTest::newRow("five of a suit") << SuitCounts{0, 5, 2, 0, 0} << false;
        QTest::newRow("six in all") << SuitCounts{0, 2, 2, 2, 0} << false;
        QTest::newRow("eight in all") << SuitCounts{0, 2, 2, 2, 2} << false;
        QTest::newRow("negative") << SuitCounts{0, 4, 4, 0, -1} << false;
    }
    void illegalTracksHaveNoChances() {
        QFETCH(SuitCounts, track);
        QFETCH(bool, legal);
        QCOMPARE(IsLegalTrack(track), legal);
        const RaceChances c = ChancesFor(track);
        QCOMPARE(c.win[1] + c.win[2] + c.win[3] + c.win[4] > 0.5, legal);
    }

    // The bonus is flat: on (2,0,2,3) diamonds it is worth $9.48, which adds 95 cents to each
    // dollar of a $10 bet and under 10 cents to each of $100.
    void bonusCountsByAmount() {
        const RaceChances c = ChancesFor({0, 2, 0, 2, 3});
        QVERIFY(std::abs(c.BonusValue(2) - 9.484) < 0.001);
        QCOMPARE(ReturnText(c.ReturnPerDollarAt(2, 10)), QStringLiteral("+$1.04 per $1"));
        QCOMPARE(ReturnText(c.ReturnPerDollarAt(2, 100)), QStringLiteral("+19\u00a2 per $1"));
        QCOMPARE(ReturnText(c.ReturnPerDollarAt(4, 100)), QStringLiteral("\u221248\u00a2 per $1"));
    }

    void returnText_data() {
        QTest::addColumn<double>("perDollar");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("gain") << 0.0912 << QStringLiteral("+9\u00a2 per $1")
                              << QStringLiteral("plus 9 cents per dollar");
        QTest::newRow("loss") << -0.518 << QStringLiteral("\u221252\u00a2 per $1")
                              << QStringLiteral("minus 52 cents per dollar");
        QTest::newRow("one cent") << -0.0051 << QStringLiteral("\u22121\u00a2 per $1")
                                  << QStringLiteral("minus 1 cent per dollar");
        QTest::newRow("nothing") << 0.004 << QStringLiteral("0\u00a2 per $1")
                                 << QStringLiteral("0 cents per dollar");
        QTest::newRow("over a dollar")
            << 1.0449 << QStringLiteral("+$1.04 per $1") << QStringLiteral("plus 104 cents per dollar");
        QTest::newRow("a whole dollar")
            << -1.0 << QStringLiteral("\u2212$1.00 per $1") << QStringLiteral("minus 100 cents per dollar");
    }
    void returnText() {
        QFETCH(double, perDollar);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QCOMPARE(ReturnText(perDollar), shown);
        QCOMPARE(ReturnText(perDollar, true), spoken);
    }
};

QTEST_GUILESS_MAIN(TestChances)
#include "test_chances.moc"
