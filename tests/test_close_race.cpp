// Closing the board with the window's close control in the middle of a race ends the program
// cleanly: the race stops where it is, the sound is stopped and no dialog opens.
#include "GameFixture.h"
#include "TestMain.h"

class TestCloseRace : public QObject {
    Q_OBJECT
private slots:
    void closeDuringARace() {
        FakePlatformGuard g;
        GameTable table;
        bool standingsOpened = false;
        table.driver.On<FrmStandings>([&](FrmStandings&) { standingsOpened = true; });

        BoardGame game;
        FrmBoard& board = game.board;
        table.Deal(g.fake, board, PlainTrack());
        QVERIFY(board.btn_race->isEnabled());

        int waitsAfterClose = 0;
        g.fake.onWait = [&] {
            if (Sys().Ending())
                ++waitsAfterClose;
            else if (game.State().DeckPos == 16)
                board.close();
        };
        GameTable::Race(board);

        QVERIFY(Sys().Ending());
        QCOMPARE(game.State().DeckPos, 16);
        QVERIFY(!game.State().RaceOver);
        QCOMPARE(waitsAfterClose, 0);
        QVERIFY(g.fake.soundStops >= 1);
        QVERIFY(!standingsOpened);
    }
};

QUARLOW_TEST_MAIN(TestCloseRace)
#include "test_close_race.moc"
