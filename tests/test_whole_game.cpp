// Whole games played in-process on a fake clock: from the splash click through five races to
// the winner screen and the first deal of the next game, betting through the bet screen's own
// controls, checking after every race what must always hold.
#include "GameFixture.h"
#include "TestMain.h"
#include "core/GameRules.h"
#include "shell/frm_splash.h"

#include <random>

class TestWholeGame : public QObject {
    Q_OBJECT
    FakePlatformGuard g;
    GameTable table; // answers the summary and the redeal notice; bets and standings below
    std::mt19937 choices{2024};
    std::array<QString, 5> shownNames, shownTotals; // the last standings or winner rows
    int standingsShown = 0, winnerShown = 0;

    // Rows read off a standings window must be the banks ranked largest first, ties by index.
    static void CheckRanking(const GameState& g, const std::array<QString, 5>& names,
                             const std::array<QString, 5>& totals) {
        int previousBank = 1 << 30, previousIndex = 0;
        for (int row = 1; row <= 4; ++row) {
            int p = 0;
            for (int i = 1; i <= 4; ++i)
                if (names[row] == PlayerName(i)) p = i;
            QVERIFY2(p != 0, qPrintable(names[row]));
            const int bank = g.Players[p].Bank;
            QCOMPARE(totals[row], Dollars(bank));
            QVERIFY(bank < previousBank || (bank == previousBank && p > previousIndex));
            previousBank = bank, previousIndex = p;
        }
    }

private slots:
    void initTestCase() {
        g.fake.generator.seed(77);
        table.driver.On<FrmBet>([this](FrmBet& b) {
            // A few changes of mind before settling, as a player might.
            for (int k = 0; k < 2; ++k) {
                ClickOn(b.chk_bet[1 + choices() % 4]);
                ClickOn(b.chk_amount[1 + choices() % 4]);
            }
            QVERIFY(b.btn_OK->isEnabled());
            ClickOn(b.btn_OK);
        });
        table.driver.On<FrmStandings>([this](FrmStandings& s) {
            ++standingsShown;
            for (int r = 1; r <= 4; ++r)
                shownNames[r] = s.lbl_player[r]->text(), shownTotals[r] = s.lbl_total[r]->text();
            ClickOn(s.btn_OK);
        });
        table.driver.On<FrmWin>([this](FrmWin& w) {
            ++winnerShown;
            for (int r = 1; r <= 4; ++r)
                shownNames[r] = w.lbl_player[r]->text(), shownTotals[r] = w.lbl_total[r]->text();
            ClickOn(w.btn_OK);
        });
    }

    void manyGamesFromTheSplash() {
        // Created and connected as the program does it; the click on its spot deletes it.
        auto* splash = new FrmSplash();
        QVERIFY(splash->Started());
        BoardGame game;
        FrmBoard& board = game.board;
        const GameState& state = game.State();
        connect(splash, &FrmSplash::Played, &board, &QWidget::show);
        splash->show();
        ClickOn(splash->Image1);
        QTRY_VERIFY(board.isVisible());

        const int games = 300;
        for (int game = 1; game <= games; ++game) {
            for (int race = 1; race <= 5; ++race) {
                // Deal until a track is accepted (a redeal resets the board).
                QVERIFY(table.DealUntilTrackStands(board));
                if (race == 1) {
                    for (int i = 1; i <= 4; ++i)
                        QCOMPARE(state.Players[i].Bank, 500);
                    QVERIFY(board.img_clickhere->isHidden());
                }
                QCOMPARE(state.RaceNumber, race - 1);

                int before[5];
                for (int i = 1; i <= 4; ++i)
                    before[i] = state.Players[i].Bank;
                int firstShown = 0;
                g.fake.onWait = [&] {
                    if (!firstShown && state.DeckPos == 13) {
                        firstShown = state.Deck[13];
                        QCOMPARE(board.img_dealt->Picture().cacheKey(),
                                 board.img_Card[state.Deck[13]].cacheKey());
                    }
                };
                const int shownBefore = standingsShown + winnerShown;
                GameTable::Race(board);
                g.fake.onWait = nullptr;

                QVERIFY(state.RaceOver);
                QCOMPARE(firstShown, state.Deck[13]);
                QVERIFY(state.DeckPos - 12 <= 29);
                QCOMPARE(state.RaceNumber, race);
                int winner = 0;
                for (int s = 1; s <= 4; ++s)
                    if (state.HorsePos[s] == 8) winner = s;
                QVERIFY(winner != 0);
                int change = 0, expected = 25;
                for (int i = 1; i <= 4; ++i) {
                    QVERIFY(state.Players[i].Bank >= 0 && state.Players[i].Bank <= 5625);
                    change += state.Players[i].Bank - before[i];
                    expected += state.Players[i].Horse == winner
                                    ? state.Players[i].Bet * state.OddsMultiplier[winner]
                                    : -state.Players[i].Bet;
                }
                QCOMPARE(change, expected);

                QCOMPARE(standingsShown + winnerShown, shownBefore + 1);
                CheckRanking(state, shownNames, shownTotals);
                if (race < 5) {
                    QCOMPARE(NextRace(state), race + 1);
                    QCOMPARE(board.mnu_deal->text(), QString("Deal Race Track %1").arg(race + 1));
                    QVERIFY(board.img_clickhere->isVisible());
                } else {
                    QCOMPARE(NextRace(state), 1);
                    QCOMPARE(board.mnu_deal->text(), QString("&Deal Race Track 1"));
                }
                QVERIFY(board.mnu_deal->isEnabled());
                QVERIFY(!board.btn_race->isEnabled());
            }
        }
        QCOMPARE(winnerShown, games);
        QCOMPARE(standingsShown, games * 4);
        // The first deal of the next game starts it afresh.
        board.mnu_deal->trigger();
        QCOMPARE(state.RaceNumber, 0);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(state.Players[i].Bank, 500);
    }
};

QUARLOW_TEST_MAIN(TestWholeGame)
#include "test_whole_game.moc"
