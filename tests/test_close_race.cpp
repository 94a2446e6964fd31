// Closing the board with the window's close control in the middle of a race ends the program
// cleanly: the race stops where it is, the sound is stopped and no dialog opens.
#include "DialogDriver.h"
#include "FakePlatform.h"
#include "GameFixture.h"
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/frm_board.h"
#include "standings/frm_standings.h"

#include <QAction>
#include <QTest>

class TestCloseRace : public QObject {
    Q_OBJECT
private slots:
    void closeDuringARace() {
        FakePlatformGuard g;
        DialogDriver driver;
        driver.On<FrmBet>([](FrmBet& b) {
            ClickOn(b.chk_bet[1]);
            ClickOn(b.chk_amount[1]);
            ClickOn(b.btn_OK);
        });
        driver.On<FrmSummary>([](FrmSummary& s) { ClickOn(s.btn_OK); });
        bool standingsOpened = false;
        driver.On<FrmStandings>([&](FrmStandings&) { standingsOpened = true; });

        ResetProgramState();
        FrmBoard& board = frm_board();
        // A track of two cards of each suit but hearts, so no redeal.
        ScriptDeck(g.fake, DeckStartingWith({2, 3, 15, 16, 28, 29, 41}));
        board.mnu_deal->trigger();
        QVERIFY(board.btn_race->isEnabled());

        int waitsAfterClose = 0;
        g.fake.onWait = [&] {
            if (ProgramEnding)
                ++waitsAfterClose;
            else if (DeckPos == 16)
                board.close();
        };
        QTest::mousePress(board.btn_race, Qt::LeftButton);
        QTest::mouseRelease(board.btn_race, Qt::LeftButton);

        QVERIFY(ProgramEnding);
        QCOMPARE(DeckPos, Integer(16));
        QVERIFY(!RaceOver);
        QCOMPARE(waitsAfterClose, 0);
        QVERIFY(g.fake.soundStops >= 1);
        QVERIFY(!standingsOpened);
    }
};

QTEST_MAIN(TestCloseRace)
#include "test_close_race.moc"
