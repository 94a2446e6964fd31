// Whole games played in-process on a fake clock: from the splash click through five races to
// the winner screen and the first deal of the next game, betting through the bet screen's own
// controls, checking after every race what must always hold.
#include "DialogDriver.h"
#include "FakePlatform.h"
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/frm_board.h"
#include "board/frm_redeal.h"
#include "core/GameRules.h"
#include "shell/frm_splash.h"
#include "standings/frm_standings.h"
#include "standings/frm_win.h"

#include <QAction>
#include <QTest>
#include <random>

class TestWholeGame : public QObject {
    Q_OBJECT
    FakePlatformGuard g;
    DialogDriver driver;
    std::mt19937 choices{2024};
    std::array<QString, 5> shownNames, shownTotals; // the last standings or winner rows
    int standingsShown = 0, winnerShown = 0;

    // Rows read off a standings window must be the banks ranked largest first, ties by index.
    void CheckRanking(const std::array<QString, 5>& names, const std::array<QString, 5>& totals) {
        int previousBank = 1 << 30, previousIndex = 0;
        for (int row = 1; row <= 4; ++row) {
            int p = 0;
            for (int i = 1; i <= 4; ++i)
                if (names[row] == PlayerName(i)) p = i;
            QVERIFY2(p != 0, qPrintable(names[row]));
            QCOMPARE(totals[row], Dollars(Players[p].Bank));
            const int bank = Players[p].Bank;
            QVERIFY(bank < previousBank || (bank == previousBank && p > previousIndex));
            previousBank = bank, previousIndex = p;
        }
    }

private slots:
    void initTestCase() {
        ResetProgramState();
        g.fake.generator.seed(77);
        driver.On<FrmBet>([this](FrmBet& b) {
            // A few changes of mind before settling, as a player might.
            for (int k = 0; k < 2; ++k) {
                ClickOn(b.chk_bet[1 + choices() % 4]);
                ClickOn(b.chk_amount[1 + choices() % 4]);
            }
            QVERIFY(b.btn_OK->isEnabled());
            ClickOn(b.btn_OK);
        });
        driver.On<FrmSummary>([](FrmSummary& s) { ClickOn(s.btn_OK); });
        driver.On<FrmRedeal>([](FrmRedeal& r) { ClickOn(r.btn_OK); });
        driver.On<FrmStandings>([this](FrmStandings& s) {
            ++standingsShown;
            for (int r = 1; r <= 4; ++r)
                shownNames[r] = s.lbl_player[r]->text(), shownTotals[r] = s.lbl_total[r]->text();
            ClickOn(s.btn_OK);
        });
        driver.On<FrmWin>([this](FrmWin& w) {
            ++winnerShown;
            for (int r = 1; r <= 4; ++r)
                shownNames[r] = w.lbl_player[r]->text(), shownTotals[r] = w.lbl_total[r]->text();
            ClickOn(w.btn_OK);
        });
    }

    void manyGamesFromTheSplash() {
        FrmSplash& splash = frm_splash();
        QVERIFY(splash.Started());
        splash.show();
        ClickOn(splash.Image1);
        QTRY_VERIFY(frm_board->isVisible());
        FrmBoard& board = frm_board();

        const int games = 300;
        for (int game = 1; game <= games; ++game) {
            for (int race = 1; race <= 5; ++race) {
                // Deal until a track is accepted (a redeal resets the board).
                do
                    board.mnu_deal->trigger();
                while (!board.btn_race->isEnabled());
                if (race == 1) {
                    for (int i = 1; i <= 4; ++i)
                        QCOMPARE(Players[i].Bank, Integer(500));
                    QVERIFY(board.img_clickhere->isHidden());
                }
                QCOMPARE(RaceCount, Integer(race));

                int before[5];
                for (int i = 1; i <= 4; ++i)
                    before[i] = Players[i].Bank;
                Integer firstShown = 0;
                g.fake.onWait = [&] {
                    if (!firstShown && DeckPos == 13) {
                        firstShown = Deck[13];
                        QCOMPARE(board.img_dealt->Picture().cacheKey(), board.img_Card[Deck[13]].cacheKey());
                    }
                };
                const int shownBefore = standingsShown + winnerShown;
                QTest::mousePress(board.btn_race, Qt::LeftButton);
                QTest::mouseRelease(board.btn_race, Qt::LeftButton);
                g.fake.onWait = nullptr;

                QVERIFY(RaceOver);
                QCOMPARE(firstShown, Deck[13]);
                QVERIFY(DeckPos - 12 <= 29);
                QCOMPARE(RaceNumber, Integer(race));
                QCOMPARE(RacesFinished, RaceNumber);
                int winner = 0;
                for (int s = 1; s <= 4; ++s)
                    if (HorsePos[s] == 8) winner = s;
                QVERIFY(winner != 0);
                int change = 0, expected = 25;
                for (int i = 1; i <= 4; ++i) {
                    QVERIFY(Players[i].Bank >= 0 && Players[i].Bank <= 5625);
                    change += Players[i].Bank - before[i];
                    expected += Players[i].Horse == winner ? Players[i].Bet * OddsMultiplier[winner]
                                                           : -Players[i].Bet;
                }
                QCOMPARE(change, expected);

                QCOMPARE(standingsShown + winnerShown, shownBefore + 1);
                CheckRanking(shownNames, shownTotals);
                if (race < 5) {
                    QCOMPARE(NextRace, Integer(race + 1));
                    QCOMPARE(board.mnu_deal->text(), QString("Deal Race Track %1").arg(race + 1));
                    QVERIFY(board.img_clickhere->isVisible());
                } else {
                    QCOMPARE(NextRace, Integer(1));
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
        QCOMPARE(RaceNumber, Integer(0));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(Players[i].Bank, Integer(500));
    }
};

QTEST_MAIN(TestWholeGame)
#include "test_whole_game.moc"
