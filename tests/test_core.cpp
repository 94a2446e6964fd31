// The game core, without a display: deck and shuffle, the rounded draw, Pause, reading files
// and the rules of a race and a game.
#include "FakePlatform.h"
#include "core/Cards.h"
#include "core/GameFiles.h"
#include "core/GameRules.h"
#include "core/Sound.h"
#include "core/Waiting.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <set>

namespace {
// Deck is indexed from 1, so element 0 is dropped and deck position p becomes vector index p - 1.
std::vector<int> DeckVector(const GameState& g) {
    return std::vector<int>(g.Deck.begin() + 1, g.Deck.end());
}

// The deck once the aces (cards 1, 14, 27 and 40) are brought to positions 1 to 4 and nothing else
// moves: each swap puts an ace in front and sends the card it replaces to that ace's old position.
std::vector<int> Unshuffled() {
    std::vector<int> d;
    for (int i = 1; i <= 52; ++i)
        d.push_back(i);
    std::swap(d[1], d[13]);
    std::swap(d[2], d[26]);
    std::swap(d[3], d[39]);
    return d;
}
} // namespace

// `game` is replaced by a fresh GameState in init before every test slot, so no slot sees
// another's deck or banks.
class TestCore : public QObject {
    Q_OBJECT
    GameState game;

private slots:
    void init() { game = GameState(); }

    void shuffleWithExtremeGenerators() {
        FakePlatformGuard g;
        // Always 0: nothing moves after the aces are brought forward.
        g.fake.script.assign(47, 0.0f);
        ShuffleDeck(game);
        QCOMPARE(DeckVector(game), Unshuffled());
        QCOMPARE(g.fake.reseeds, 1);
        QCOMPARE(g.fake.draws, 47);

        // Always the largest value below 1: every step exchanges position j with 52.
        g.fake.script.assign(47, std::nextafter(1.0f, 0.0f));
        ShuffleDeck(game);
        std::vector<int> expected = Unshuffled();
        for (int j = 5; j <= 51; ++j)
            std::swap(expected[j - 1], expected[51]);
        QCOMPARE(DeckVector(game), expected);
        QCOMPARE(game.Deck[5], 52);
    }

    void roundedDrawSendsHalvesToEven() {
        // These results agree with a position of i + r * (n - i), rounded with halves to the even
        // neighbour: here 5 + 0.5 * 47.
        QCOMPARE(RoundedPosition(0.5f, 52, 5), 28); // 28.5
        QCOMPARE(RoundedPosition(0.5f, 52, 7), 30); // 29.5
        QCOMPARE(RoundedPosition(0.0f, 52, 51), 51);
        QCOMPARE(RoundedPosition(std::nextafter(1.0f, 0.0f), 52, 5), 52);

        // In the shuffle: a first draw of 0.5 exchanges positions 5 and 28.
        FakePlatformGuard g;
        g.fake.script.assign(47, 0.0f);
        // Only the draw for position 5 is 0.5; every later draw of 0 exchanges a position with
        // itself, so exactly one swap differs from Unshuffled.
        g.fake.script[0] = 0.5f;
        ShuffleDeck(game);
        std::vector<int> expected = Unshuffled();
        std::swap(expected[4], expected[27]);
        QCOMPARE(DeckVector(game), expected);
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
        std::set<std::vector<int>> distinct;
        for (int t = 0; t < 500; ++t) {
            ShuffleDeck(game);
            QCOMPARE((std::vector<int>{game.Deck[1], game.Deck[2], game.Deck[3], game.Deck[4]}),
                     (std::vector<int>{1, 14, 27, 40}));
            std::vector<int> sorted = DeckVector(game);
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < 52; ++i)
                QCOMPARE(sorted[i], i + 1);
            distinct.insert(DeckVector(game));
        }
        // The platform's generator keeps advancing between shuffles, so 500 shuffles in a row must
        // all differ.
        QCOMPARE(distinct.size(), size_t(500));
    }

    void pauseWaitsHandlesEventsAndReturnsAtOnceForNothing() {
        FakePlatformGuard g;
        int waits = 0;
        g.fake.onWait = [&] { ++waits; };
        bool fired = false;
        QTimer::singleShot(0, [&] { fired = true; });
        const double start = g.fake.now;
        // Pause advances the fake clock and handles pending events while it waits, which is why
        // the zero-delay timer has fired when it returns.
        Pause(0.36f);
        QVERIFY(g.fake.now - start >= 0.36 - 1e-6);
        QVERIFY(fired);

        waits = 0;
        const double before = g.fake.now;
        // A zero or negative pause must return without a single wait and without moving the clock.
        Pause(0.0f);
        Pause(-1.0f);
        QCOMPARE(waits, 0);
        QCOMPARE(g.fake.now, before);
    }

    void readTextFile() {
        FakePlatformGuard g;
        QTemporaryDir dir;
        QByteArray text = "left over";
        const QString missing = dir.filePath("missing.wav");
        // A failed read leaves `text` empty rather than holding the previous content, and does not
        // create the missing file.
        QVERIFY(!ReadTextFile(missing, text));
        QVERIFY(text.isEmpty());
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!ReadTextFile(dir.path(), text)); // a folder

        struct Case {
            QByteArray content, expected;
        };
        // The length is given because the bytes include a NUL; spaces are trimmed only at the
        // ends, so NUL, control bytes and an inner CR LF come back unchanged.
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
            // Truncate is needed because the same file is reused for every case; a shorter content
            // would otherwise keep the tail of the previous one.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.content);
            f.close();
            QVERIFY(ReadTextFile(f.fileName(), text));
            QCOMPARE(text, c.expected);
        }
    }

    void gameFileFindsFoldersInAnyLetterCase() {
        FakePlatformGuard g;
        QTemporaryDir dir;
        g.fake.folder = dir.path();
        QDir(dir.path()).mkdir("SOUND");
        QFile f(dir.filePath("SOUND/6.gif"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The asked path uses backslashes and any letter case; each part is matched to what exists
        // on disk, so the answer carries the disk's spelling "SOUND/6.gif".
        QCOMPARE(GameFile("\\sound\\6.gif"), dir.filePath("SOUND/6.gif"));
        QCOMPARE(GameFile("\\SOUND\\6.GIF"), dir.filePath("SOUND/6.gif"));
        // Where nothing matches, the name is kept exactly as asked.
        QCOMPARE(GameFile("\\SOUND\\26.WAV"), dir.filePath("SOUND/26.WAV")); // missing stays as asked
    }

    // The files are looked for beside the executable (a build tree), else in ../share/quarlow
    // (an installed copy, from bin/ or games/); a missing file stays as asked, silently.
    void gameFileFindsTheInstalledCopy() {
        struct Case {
            const char* name;
            QStringList besideProgram; // files made in the program's folder
            QStringList installed;     // files made in ../share/quarlow
            const char* asked;
            const char* found; // relative to the temporary root
        };
        const Case cases[] = {
            {"installed only",
             {},
             {"SOUND/6.gif", "rules.txt"},
             "\\sound\\6.gif",
             "share/quarlow/SOUND/6.gif"},
            {"installed, help text",
             {},
             {"SOUND/6.gif", "rules.txt"},
             "\\RULES.TXT",
             "share/quarlow/rules.txt"},
            {"build tree wins", {"SOUND/6.gif"}, {"SOUND/6.gif"}, "\\SOUND\\6.gif", "bin/SOUND/6.gif"},
            {"build tree with texts only", {"rules.txt"}, {"rules.txt"}, "\\rules.txt", "bin/rules.txt"},
            {"nothing anywhere", {}, {}, "\\SOUND\\26.WAV", "bin/SOUND/26.WAV"},
            {"missing in the installed copy",
             {},
             {"SOUND/6.gif"},
             "\\SOUND\\26.WAV",
             "share/quarlow/SOUND/26.WAV"},
        };
        for (const Case& c : cases) {
            // A new guard and root for every case, so files made for one case are never seen by
            // the next.
            FakePlatformGuard g;
            QTemporaryDir root;
            // `bin` is always made and used as the program's folder below, so ../share/quarlow
            // resolves to root/share/quarlow.
            QDir(root.path()).mkpath("bin");
            // Makes the parent folders and an empty file; the QFile closes when it leaves scope.
            auto make = [&](const QString& file) {
                QDir().mkpath(QFileInfo(file).path());
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
            };
            for (const QString& f : c.besideProgram)
                make(root.filePath("bin/" + f));
            for (const QString& f : c.installed)
                make(root.filePath("share/quarlow/" + f));
            g.fake.folder = root.filePath("bin");
            // As the cases show: a file beside the program wins over the installed copy, and a
            // name found nowhere falls back to whichever tree holds the game's other files, to bin
            // when neither does.
            QVERIFY2(GameFile(c.asked) == root.filePath(c.found), c.name);
        }
    }

    void playWaveHandsOnlyRealImagesToThePlayer() {
        FakePlatformGuard g;
        // Empty data reaches the player not at all; a 12-byte RIFF/WAVE header reaches it once,
        // byte for byte.
        PlayWave(QByteArray());
        QVERIFY(g.fake.sounds.empty());
        const QByteArray w("RIFF\x04\0\0\0WAVE", 12);
        PlayWave(w);
        QCOMPARE(g.fake.sounds.size(), size_t(1));
        QCOMPARE(g.fake.sounds[0], w);
    }

    void oddsScale() {
        const std::pair<const char*, int> expected[] = {
            {"Even", 1}, {"2-1", 2}, {"3-1", 3}, {"5-1", 5}, {"10-1", 10}};
        // Odds are indexed by a suit's number of track cards, 0 to 4, from Even to 10-1.
        for (int c = 0; c <= 4; ++c) {
            QCOMPARE(QString(OddsFor(c).text), QString(expected[c].first));
            QCOMPARE(int(OddsFor(c).multiplier), expected[c].second);
        }
        // In these cases RedealSuit gives 0 while every suit holds at most 4 cards, and otherwise
        // the suit holding more.
        QCOMPARE(RedealSuit({0, 2, 1, 4, 0}), 0);
        QCOMPARE(RedealSuit({0, 0, 5, 1, 1}), 2);
        QCOMPARE(RedealSuit({0, 0, 0, 0, 7}), 4);
    }

    void raceSettlementPaysTheWinnerAndTakesTheLosersBets() {
        // Bets: computers on horses 1..3, the human on 4. Horse 2 takes the pacemaker and wins.
        GameState& g = game;
        const int horse[5] = {0, 1, 2, 3, 4}, bet[5] = {0, 10, 25, 50, 100};
        for (int i = 1; i <= 4; ++i)
            g.Players[i] = {horse[i], bet[i], 500};
        ResetRaceVariables(g);
        // Indexed by horse: horse 2 pays 5 to 1 and is the horse that wins below.
        g.OddsMultiplier = {0, 2, 5, 1, 3};
        int total = 0;
        for (int i = 1; i <= 4; ++i)
            total += g.Players[i].Bank;

        QCOMPARE(AdvanceHorse(g, 4), Move::Ordinary);
        for (int step = 0; step < 3; ++step)
            QCOMPARE(AdvanceHorse(g, 2), Move::Ordinary);
        // Horse 2's fourth step reaches cell 4 first, taking the pacemaker bonus: player 2's bank
        // goes from 500 to 525.
        QCOMPARE(AdvanceHorse(g, 2), Move::Pacemaker);
        QCOMPARE(g.Players[2].Bank, 525);
        for (int step = 0; step < 3; ++step)
            QCOMPARE(AdvanceHorse(g, 4), Move::Ordinary);
        QCOMPARE(g.PacemakerSuit, 2); // a second horse at cell 4 takes nothing
        QCOMPARE(g.Players[4].Bank, 500);
        for (int step = 0; step < 3; ++step)
            QCOMPARE(AdvanceHorse(g, 2), Move::Ordinary);
        // The finish comes on horse 2's eighth step; it sets RaceOver and counts race 1, but the
        // standings are not yet marked seen.
        QCOMPARE(AdvanceHorse(g, 2), Move::Finish);
        QVERIFY(g.RaceOver);
        QCOMPARE(g.RaceNumber, 1);
        QVERIFY(!g.StandingsSeen);

        const WinnerPayoff w = SettleWinner(g, 2);
        QCOMPARE(w.player, 2);
        QCOMPARE(w.payoff, 125);
        // Worked: the payoff is the bet of 25 times the multiplier 5, which is 125; the displayed
        // 150 adds the returned stake of 25.
        QCOMPARE(w.displayed, 150);
        SettleLosers(g);
        const int banks[5] = {0, 490, 650, 450, 400};
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(g.Players[i].Bank, banks[i]);
        int after = 0;
        for (int i = 1; i <= 4; ++i)
            after += g.Players[i].Bank;
        // The other bettors each lose their stake, so the banks move by 125 + 25 - 160 = -10 in
        // all.
        QCOMPARE(after - total, 25 * 5 + 25 - (10 + 50 + 100));
    }

    void newGameOnlyAfterTheFifthRace() {
        GameState& g = game;
        SetUpGame(g);
        QCOMPARE(NextRace(g), 1);
        g.RaceNumber = 4;
        g.Players[1].Bank = 900;
        // Before the fifth race nothing is reset, not even a changed bank.
        QVERIFY(!BeginNewGameIfOver(g));
        QCOMPARE(g.Players[1].Bank, 900);
        g.RaceNumber = 5;
        QVERIFY(BeginNewGameIfOver(g));
        QCOMPARE(g.RaceNumber, 0);
        QCOMPARE(NextRace(g), 1);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(g.Players[i].Bank, 500);
    }

    void trackCountsPostTheOdds() {
        // Deck positions 5..11 are the track: three diamonds, two clubs, one heart, one spade;
        // position 12 and the aces never count.
        GameState& g = game;
        // Suit s holds cards (s - 1) * 13 + 1 to s * 13, so 15 to 17 are diamonds, 28 and 29
        // clubs, 41 a heart and 2 a spade; the burned card 18 is a diamond that must not count.
        const int cards[] = {15, 16, 17, 28, 29, 41, 2};
        for (int k = 0; k < 7; ++k)
            g.Deck[kFirstTrackCard + k] = cards[k];
        g.Deck[kBurnedCard] = 18;
        const SuitCounts counts = CountTrack(g);
        QCOMPARE(counts, (SuitCounts{0, 1, 3, 2, 1}));
        QCOMPARE(RedealSuit(counts), 0);
        // One card posts 2-1, two post 3-1 and three post 5-1; SetODDS also stores each multiplier
        // in OddsMultiplier, checked next.
        const char* const texts[5] = {"", "2-1", "5-1", "3-1", "2-1"};
        for (int s = 1; s <= 4; ++s)
            QCOMPARE(QString(SetODDS(g, s, counts[s]).text), QString(texts[s]));
        QCOMPARE(g.OddsMultiplier, (std::array<int, 5>{0, 2, 5, 3, 2}));
    }

    void theHumansBetLeavesTheOtherHorsesToTheComputers() {
        GameState& g = game;
        FakePlatformGuard guard;
        for (int horse = 1; horse <= 4; ++horse) {
            RecordBet(g, horse, 25);
            QCOMPARE(g.Players[kHuman].Horse, horse);
            QCOMPARE(g.Players[kHuman].Bet, 25);
            // The human's horse must be missing from the free horses, which come sorted.
            const auto free = FreeHorses(g);
            QVERIFY(std::find(free.begin(), free.end(), horse) == free.end());
            QVERIFY(std::is_sorted(free.begin(), free.end()));
            PlaceComputerBets(g, free);
            const auto bettors = BettorsByHorse(g);
            QCOMPARE(bettors[horse], kHuman);
            std::set<int> players(bettors.begin() + 1, bettors.end());
            // After the computers bet, each of the four players holds exactly one horse, and each
            // computer's bet is one of the listed amounts.
            QCOMPARE(players, (std::set<int>{1, 2, 3, 4}));
            for (int p = 1; p <= 3; ++p)
                QVERIFY(std::count(kBetAmounts.begin() + 1, kBetAmounts.end(), g.Players[p].Bet) == 1);
        }
    }

    void raceCountAndTheDealCaption() {
        // The deal item reads "&Deal Race Track 1" at the start of a game and after its end,
        // "Deal Race Track N" without an accelerator for races 2 to 5. It moves on only when the
        // standings of a finish are seen, and after the fifth back to race 1.
        GameState& g = game;
        SetUpGame(g);
        QCOMPARE(DealCaption(g), QString("&Deal Race Track 1"));
        for (int n = 1; n <= 5; ++n) {
            g.HorsePos.fill(0);
            // Positions are cleared and the bonus marked taken, so kFinishCell steps of horse 1
            // finish race n without a pacemaker payment.
            g.PacemakerTaken = true;
            for (int step = 0; step < kFinishCell; ++step)
                AdvanceHorse(g, 1);
            QCOMPARE(g.RaceNumber, n);
            QCOMPARE(NextRace(g), n); // the standings are still open
            SeeStandings(g);
            QCOMPARE(NextRace(g), n % 5 + 1);
            QCOMPARE(DealCaption(g),
                     n < 5 ? QString("Deal Race Track %1").arg(n + 1) : QString("&Deal Race Track 1"));
        }
    }

    // `rows` lists players from the highest bank down, keeping player order on equal banks: banks
    // 90, 1000, 1000, 5 give players 2, 3, 1, 4.
    void winnerRowAndLeadersByBanks() {
        // Ranked and compared by the banks themselves: equal banks tie, the winner's row is found
        // by player, and a player who won nothing (0) has no row.
        struct Case {
            std::array<int, 5> banks;
            int winner;
            std::array<int, 5> rows;
            int winnerRow, leaders;
        };
        const Case cases[] = {
            {{0, 500, 500, 500, 500}, 4, {0, 1, 2, 3, 4}, 4, 4},
            {{0, 1000, 999, 999, 100}, 2, {0, 1, 2, 3, 4}, 2, 1},
            {{0, 90, 1000, 1000, 5}, 3, {0, 2, 3, 1, 4}, 2, 2},
            {{0, 70, 80, 80, 80}, 1, {0, 2, 3, 4, 1}, 4, 3},
            {{0, 10, 20, 30, 40}, 0, {0, 4, 3, 2, 1}, 0, 1},
        };
        for (const Case& c : cases) {
            GameState g;
            for (int p = 1; p <= 4; ++p)
                g.Players[p].Bank = c.banks[p];
            const Ranking rows = RankPlayers(g);
            QCOMPARE(rows, c.rows);
            QCOMPARE(WinnerRow(rows, c.winner), c.winnerRow);
            QCOMPARE(CountLeaders(g, rows), c.leaders);
        }
    }
};

QTEST_GUILESS_MAIN(TestCore)
#include "test_core.moc"
