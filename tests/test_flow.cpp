// The flow of a game on a table without windows: the order of its steps and pauses, what a race
// pays, a new game after the fifth race, the guard against a deal or race inside another, the
// end of the program in the middle of any wait, and what outlives the program: the game under
// way, the statistics and the settings.
#include "FakeTable.h"
#include "GameFixture.h"
#include "TestMain.h"
#include "core/Chances.h"
#include "platform/Store.h"

namespace {
// Track: four spades ("10-1"), two diamonds, one club. The race: hearts take the pacemaker,
// spades win.
const Cards kTrack = Suit(1, {2, 3, 4, 5}) + Suit(2, {2, 3}) + Suit(3, {2});
const Cards kRace = Suit(3, {3}) + Suit(4, {2, 3, 4, 5}) + Suit(1, {6, 7, 8, 9, 10, 11, 12, 13});
} // namespace

class TestFlow : public QObject {
    Q_OBJECT

    static void Deal(FakePlatform& fake, RaceFlow& flow, const Cards& front) {
        ScriptDeck(fake, DeckStartingWith(front));
        flow.DealRace();
    }
    // The program's files as on a first start: no game under way, no statistics, default settings.
    static void FirstStart() {
        Store::ForgetGame();
        Store::SaveStatistics({});
        Store::SaveSettings({});
    }
    // A game under way as the last run left it, written as the program writes it.
    static SavedGame Saved(int races, std::array<int, 5> banks, int winner, int payoff) {
        SavedGame s;
        s.racesFinished = races;
        s.banks = banks;
        s.lastWinner = winner;
        s.lastPayoff = payoff;
        if (!Store::SaveGame(s)) qFatal("the saved game could not be written");
        return s;
    }
    static std::array<int, 5> Banks(const GameState& g) {
        std::array<int, 5> b{};
        for (int i = 1; i <= kPlayers; ++i)
            b[i] = g.Players[i].Bank;
        return b;
    }

private slots:
    // A deal and a race, call by call, with the waits between them and what the race pays.
    void aDealAndARaceStepByStep() {
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table);
        QCOMPARE(table.log, (QStringList{"link 0", "fresh track", "aces"}));
        QCOMPARE(table.dealCaption, QString("&Deal Race Track 1"));
        QVERIFY(table.dealEnabled);

        table.log.clear();
        table.bet = {1, 4}; // $100 on spades
        double start = g.fake.now;
        Deal(g.fake, flow, kTrack + kRace);
        QStringList deal{"fresh track", "aces"};
        for (int k = 5; k <= 11; ++k)
            deal << QStringLiteral("track %1 %2").arg(k).arg(kTrack[k - 5]);
        deal << "bet"
             << "summary 1"
             << "arm 1";
        QCOMPARE(table.log, deal);
        QCOMPARE(table.odds, (std::array<QString, 5>{"", "10-1", "3-1", "2-1", "Even"}));
        QVERIFY(qAbs(g.fake.now - start - 9 * kDealPause) < 1e-4); // before each card, the bet, the summary
        QVERIFY(!table.dealEnabled);

        const GameState& s = flow.State();
        const int heartsBettor = BettorsByHorse(s)[4];
        std::array<int, 5> before{};
        for (int i = 1; i <= 4; ++i)
            before[i] = s.Players[i].Bank;
        int bankAtPacemaker = 0;
        table.onCall = [&](const QString& call) {
            if (call.endsWith("pacemaker")) bankAtPacemaker = s.Players[heartsBettor].Bank;
        };
        table.log.clear();
        start = g.fake.now;
        flow.StartRace();
        QStringList race{"results 1 [] []", "arm 0"};
        int pos[5] = {};
        for (int n = 0; n < 12; ++n) {
            const int card = kRace[n + 1], suit = SuitOf(card);
            race << QStringLiteral("turned %1").arg(card);
            ++pos[suit];
            race << QStringLiteral("move %1 %2-%3%4")
                        .arg(suit)
                        .arg(pos[suit] - 1)
                        .arg(pos[suit])
                        .arg(suit == 4 && pos[suit] == 4 ? " pacemaker" : "");
        }
        race << "blink 1 0"
             << "blink 1 1"
             << "blink 1 0"
             << "blink 1 1"
             << "results 1 [Player 1] [ 1000]" << QStringLiteral("standings 1 %1").arg(kHuman) << "link 1";
        QCOMPARE(table.log, race);
        // Each card: a wait after it is turned and one after its move; the blink; the results.
        QVERIFY(qAbs(g.fake.now - start - (12 * 2 * kMovePause + 4 * kBlinkPause + kMovePause)) < 1e-3);

        QCOMPARE(bankAtPacemaker, before[heartsBettor] + 25);
        QCOMPARE(s.Players[kHuman].Bank, before[kHuman] + 1000);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(s.Players[i].Bank, before[i] - s.Players[i].Bet + (i == heartsBettor ? 25 : 0));
        QCOMPARE(table.dealCaption, QString("Deal Race Track 2"));
        QVERIFY(table.dealEnabled);
    }

    // The winner's bettor gains the pacemaker bonus too, and the results show both.
    void theWinnerTakesThePacemakerToo() {
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table, GameAfter(1));
        table.bet = {2, 2}; // $25 on diamonds, "5-1"
        Deal(g.fake, flow,
             Suit(2, {2, 3, 4}) + Suit(1, {2, 3}) + Suit(3, {2}) + Suit(4, {2}) + Suit(1, {4}) +
                 Suit(2, {5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(table.Calls("summary"), QStringList{"summary 2"});
        table.log.clear();
        flow.StartRace();
        QCOMPARE(table.log.first(), QString("results 2 [] []"));
        QCOMPARE(table.Calls("results 2 ["), (QStringList{"results 2 [] []", "results 2 [Player 1] [ 150]"}));
        QCOMPARE(flow.State().Players[kHuman].Bank, 500 + 150);
    }

    // After the fifth race the winner screen; the next deal starts a new game: banks, results
    // line and the link to the current standings all back to their start.
    void theDealAfterTheFifthRaceStartsANewGame() {
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table, GameAfter(4, {0, 700, 300, 650, 350}));
        QCOMPARE(table.Calls("link"), QStringList{"link 1"});
        QCOMPARE(table.dealCaption, QString("Deal Race Track 5"));
        Deal(g.fake, flow, kTrack + kRace);
        flow.StartRace();
        QCOMPARE(table.Calls("winner"), QStringList{"winner 5"});
        QVERIFY(table.Calls("standings").isEmpty());
        QCOMPARE(table.dealCaption, QString("&Deal Race Track 1"));
        const int from = int(table.log.size());
        Deal(g.fake, flow, kTrack + kRace);
        QCOMPARE(table.Calls("link", from), QStringList{"link 0"});
        QCOMPARE(table.Calls("results", from), QStringList{"results 1 [] []"});
        QCOMPARE(table.Calls("summary", from), QStringList{"summary 1"});
        QCOMPARE(flow.State().RaceNumber, 0);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(flow.State().Players[i].Bank, kStartingBank);
    }

    // A track with five of a suit: the notice, then a fresh track and nothing bet.
    void fiveOfASuitAskForARedeal() {
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table);
        table.log.clear();
        Deal(g.fake, flow, Suit(3, {2, 3, 4, 5, 6}) + Suit(1, {2, 3}));
        QCOMPARE(table.log.mid(9), (QStringList{"redeal 3", "fresh track", "aces"}));
        QVERIFY(table.dealEnabled);
        flow.StartRace(); // nothing is armed
        QCOMPARE(table.log.size(), 12);
    }

    // While a deal or a race runs, neither another deal nor another race starts.
    void noDealOrRaceInsideAnother() {
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table);
        int nested = 0;
        table.onCall = [&](const QString& call) {
            if (!call.startsWith("track") && !call.startsWith("turned")) return;
            ++nested;
            QVERIFY(flow.Busy());
            QVERIFY(!table.dealEnabled);
            flow.DealRace();
            flow.StartRace();
        };
        Deal(g.fake, flow, kTrack + kRace);
        flow.StartRace();
        QCOMPARE(nested, 7 + 12);
        QCOMPARE(table.Calls("fresh track").size(), 2); // built, and dealt once
        QCOMPARE(table.Calls("results").size(), 2);     // one race: its start and its finish
        QVERIFY(!flow.Busy());
        QVERIFY(table.dealEnabled);
    }

    // The program ending in any wait stops the flow there: nothing more is shown or asked, and
    // the deal item is left as the flow was before the player's action.
    void endingInAnyWaitStopsTheFlow_data() {
        QTest::addColumn<QString>("at");
        QTest::newRow("dealing the track") << "track 7";
        QTest::newRow("after the bet") << "bet";
        QTest::newRow("turning a card") << "turned";
        QTest::newRow("the pacemaker") << "move 4 3-4 pacemaker";
        QTest::newRow("the blink") << "blink 1 0";
        QTest::newRow("the results") << "results 1 [Player";
    }
    void endingInAnyWaitStopsTheFlow() {
        QFETCH(QString, at);
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table);
        QString last;
        table.onCall = [&](const QString& call) {
            if (!g.fake.Ending() && call.startsWith(at)) {
                g.fake.SetEnding();
                last = call;
            }
        };
        Deal(g.fake, flow, kTrack + kRace);
        flow.StartRace();
        QVERIFY(g.fake.Ending());
        QCOMPARE(table.log.last(), last);
        QVERIFY(!flow.Busy());
    }

    // A settled race is kept: the next start goes on with the same banks, deal item, results
    // line and link, and the statistics count the race.
    void aSettledRaceIsKeptForTheNextStart() {
        FirstStart();
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table);
        table.bet = {1, 4}; // $100 on spades, which win at 10-1
        Deal(g.fake, flow, kTrack + kRace);
        flow.StartRace();
        const std::optional<SavedGame> saved = Store::LoadGame();
        QVERIFY(saved);
        QCOMPARE(saved->racesFinished, 1);
        QCOMPARE(saved->banks, Banks(flow.State()));
        QCOMPARE(saved->lastWinner, kHuman);
        QCOMPARE(saved->lastPayoff, 1000);
        const Statistics stats = Store::LoadStatistics();
        QCOMPARE(stats.racesWon, 1);
        QCOMPARE(stats.biggestPayoff, 1000);
        QCOMPARE(stats.pacemakers, 0); // hearts took it
        QCOMPARE(stats.gamesFinished, 0);

        FakeTable next;
        RaceFlow resumed(g.fake, next, *saved);
        QCOMPARE(next.dealCaption, QString("Deal Race Track 2"));
        QVERIFY(next.dealEnabled);
        QCOMPARE(next.Calls("link"), QStringList{"link 1"});
        QCOMPARE(next.Calls("results"), QStringList{"results 1 [Player 1] [ 1000]"});
        QCOMPARE(Banks(resumed.State()), saved->banks);
        Deal(g.fake, resumed, kTrack + kRace);
        QCOMPARE(next.Calls("summary"), QStringList{"summary 2"});
    }

    // A race the end of the program cuts short is not kept: the game goes on at that race with
    // the banks from before it, whatever the race had paid (the pacemaker bonus) by then.
    void aRaceCutShortIsNotKept_data() {
        QTest::addColumn<QString>("at");
        QTest::newRow("before the bet") << "bet";
        QTest::newRow("after the pacemaker") << "move 4 3-4 pacemaker";
        QTest::newRow("in the blink") << "blink 1 0";
    }
    void aRaceCutShortIsNotKept() {
        QFETCH(QString, at);
        FirstStart();
        const SavedGame before = Saved(2, {0, 450, 600, 475, 525}, 2, 100);
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table, before);
        table.onCall = [&](const QString& call) {
            if (call.startsWith(at)) g.fake.SetEnding();
        };
        Deal(g.fake, flow, kTrack + kRace);
        flow.StartRace();
        QVERIFY(g.fake.Ending());
        QCOMPARE(Store::LoadGame(), std::optional<SavedGame>(before));
        QCOMPARE(Store::LoadStatistics(), Statistics{});
    }

    // A finished game is never resumed, and it counts in the statistics.
    void aFinishedGameIsNotKept() {
        FirstStart();
        FakePlatformGuard g;
        FakeTable table;
        const SavedGame fourth = Saved(4, {0, 700, 300, 650, 350}, 1, 200);
        RaceFlow flow(g.fake, table, fourth);
        table.bet = {1, 4}; // $100 on spades at 10-1: the player ends first with $1350
        Deal(g.fake, flow, kTrack + kRace);
        flow.StartRace();
        QCOMPARE(table.Calls("winner"), QStringList{"winner 5"});
        QCOMPARE(Store::LoadGame(), std::nullopt);
        const Statistics stats = Store::LoadStatistics();
        QCOMPARE(stats.gamesFinished, 1);
        QCOMPARE(stats.gamesWon, 1);
        QCOMPARE(stats.bestBank, 1350);
        QCOMPARE(stats.currentStreak, 1);
    }

    // File > New Game abandons the game under way: nothing to resume, a game at race 1.
    void newGameAbandonsTheGameUnderWay() {
        FirstStart();
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table);
        table.bet = {1, 4};
        Deal(g.fake, flow, kTrack + kRace);
        flow.StartRace();
        QVERIFY(Store::LoadGame());
        const int from = int(table.log.size());
        flow.NewGame();
        QCOMPARE(Store::LoadGame(), std::nullopt);
        QCOMPARE(table.dealCaption, QString("&Deal Race Track 1"));
        QCOMPARE(table.Calls("link", from), QStringList{"link 0"});
        QCOMPARE(table.Calls("results", from), QStringList{"results 1 [] []"});
        QCOMPARE(flow.State().RaceNumber, 0);
        QCOMPARE(Banks(flow.State()), (std::array<int, 5>{0, 500, 500, 500, 500}));
    }

    // The chances reach the bet screen only once asked for, and the choice is remembered.
    void chancesOnlyWhenAskedFor() {
        FirstStart();
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table);
        Deal(g.fake, flow, kTrack + kRace);
        QVERIFY(!table.betChances);
        QVERIFY(table.betOpening.contains("500"));
        flow.StartRace();
        flow.SetShowChances(true);
        QVERIFY(Store::LoadSettings().showChances);
        QVERIFY(table.settings.showChances);
        Deal(g.fake, flow, kTrack + kRace);
        QVERIFY(table.betChances);
        QCOMPARE(table.betChances->win[1], ChancesFor(CountTrack(flow.State())).win[1]);
    }

    // Sound off silences every sound at once, and is remembered; on again, the deal is heard.
    void soundOffSilencesTheGame() {
        FirstStart();
        FakePlatformGuard g;
        FakeTable table;
        RaceFlow flow(g.fake, table);
        flow.SetSound(false);
        QVERIFY(!Store::LoadSettings().sound);
        QVERIFY(!g.fake.SoundOn());
        QVERIFY(g.fake.soundStops > 0); // what was playing stops
        Deal(g.fake, flow, kTrack + kRace);
        QVERIFY(g.fake.sounds.empty());
        flow.StartRace();
        flow.SetSound(true);
        Deal(g.fake, flow, kTrack + kRace);
        QCOMPARE(int(g.fake.sounds.size()), 7);
        g.fake.SetSoundOn(true);
    }
};

QUARLOW_TEST_MAIN(TestFlow)
#include "test_flow.moc"
