// The race standings, the current standings and the winner screen, alone and in a played game.
#include "GameFixture.h"
#include "TestMain.h"

#include "assets/art/Art.h"
#include "core/GameRules.h"
#include "standings/frm_standings2.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A 1 x 1 GIF whose one colour tells which header it is: red = 20 * n.
QByteArray HeaderGif(int n) {
    const char head[] = "GIF87a\x01\x00\x01\x00\x80\x00\x00";
    QByteArray gif(head, sizeof head - 1);
    gif += char(20 * n);
    gif += QByteArray("\x28\x50\x00\x00\x00", 5); // rest of colour 0, then colour 1
    gif += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    gif += QByteArray("\x02\x02\x44\x01\x00\x3B", 6); // pixel = colour 0
    return gif;
}

// The number of the header shown, 0 for none.
int HeaderNumber(const PictureBox* header) {
    const QPixmap& p = header->Picture();
    return p.isNull() ? 0 : p.toImage().pixelColor(0, 0).red() / 20;
}

// A program folder: header pictures 1..10 and the two standings sounds, whose bytes name them.
class GameFolder {
public:
    GameFolder() {
        QDir(dir_.path()).mkdir(QStringLiteral("SOUND"));
        for (int n = 1; n <= 10; ++n)
            Write(QStringLiteral("%1.gif").arg(n), HeaderGif(n));
        Write(QStringLiteral("CHEERS.WAV"), "cheers");
        Write(QStringLiteral("26.WAV"), "fanfare");
    }
    QString Path() const { return dir_.path(); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile f(dir_.path() + QStringLiteral("/SOUND/") + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void Remove(const QString& name) { QFile::remove(dir_.path() + QStringLiteral("/SOUND/") + name); }

private:
    QTemporaryDir dir_;
};

void SetBanks(GameState& g, const QList<int>& banks) {
    for (int i = 1; i <= kPlayers; ++i)
        g.Players[i].Bank = banks[i - 1];
}

template <class Rows> QStringList Texts(const Rows& labels) {
    QStringList texts;
    for (int r = 1; r <= kPlayers; ++r)
        texts << labels[r]->text();
    return texts;
}

// Deals until a track stands and runs its race to the finish.
void PlayRace(GameTable& table, BoardGame& game) {
    QVERIFY(table.DealUntilTrackStands(game.board));
    game.board.btn_race_MouseUp();
    QVERIFY(game.State().RaceOver);
}

// What the current standings must leave alone.
struct BoardState {
    int nextRace, racesFinished, deckPos;
    std::array<int, 5> horsePos, banks;
    QString caption;
    bool clickHereVisible;
    bool operator==(const BoardState&) const = default;
};

BoardState Snapshot(const BoardGame& game) {
    const GameState& g = game.State();
    BoardState s{NextRace(g),
                 g.RaceNumber,
                 g.DeckPos,
                 {},
                 {},
                 game.board.mnu_deal->text(),
                 game.board.img_clickhere->isVisible()};
    for (int i = 1; i <= 4; ++i) {
        s.horsePos[i] = g.HorsePos[i];
        s.banks[i] = g.Players[i].Bank;
    }
    return s;
}

} // namespace

class StandingsTest : public QObject {
    Q_OBJECT
    FakePlatformGuard platform;
    FakePlatform& fake = platform.fake;

private slots:
    void cleanup() {
        fake.onWait = nullptr;
        fake.folder = QCoreApplication::applicationDirPath();
    }

    void rankingRows_data() {
        QTest::addColumn<QList<int>>("banks");
        QTest::addColumn<int>("winner");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<int>("arrow");
        QTest::newRow("equal pairs keep player order")
            << QList<int>{400, 600, 400, 600} << kHuman
            << QStringList{"Computer 2", "Player 1", "Computer 1", "Computer 3"}
            << QStringList{"$600", "$600", "$400", "$400"} << 2;
        QTest::newRow("all equal") << QList<int>{500, 500, 500, 500} << 0
                                   << QStringList{"Computer 1", "Computer 2", "Computer 3", "Player 1"}
                                   << QStringList{"$500", "$500", "$500", "$500"} << 0;
        QTest::newRow("bank of 0") << QList<int>{0, 1025, 500, 5625} << 1
                                   << QStringList{"Player 1", "Computer 2", "Computer 3", "Computer 1"}
                                   << QStringList{"$5625", "$1025", "$500", "$0"} << 4;
        QTest::newRow("winner in third place")
            << QList<int>{700, 900, 500, 100} << 3
            << QStringList{"Computer 2", "Computer 1", "Computer 3", "Player 1"}
            << QStringList{"$900", "$700", "$500", "$100"} << 3;
        QTest::newRow("no winner named") << QList<int>{700, 900, 500, 100} << 0
                                         << QStringList{"Computer 2", "Computer 1", "Computer 3", "Player 1"}
                                         << QStringList{"$900", "$700", "$500", "$100"} << 0;
    }
    // Both standings rank the same banks the same way; the race standings mark the winner's row.
    void rankingRows() {
        QFETCH(QList<int>, banks);
        QFETCH(int, winner);
        QFETCH(QStringList, names);
        QFETCH(QStringList, totals);
        QFETCH(int, arrow);
        GameState g;
        SetBanks(g, banks);

        FrmStandings race(nullptr, g, winner);
        QCOMPARE(Texts(race.lbl_player), names);
        QCOMPARE(Texts(race.lbl_total), totals);
        for (int r = 1; r <= kPlayers; ++r)
            QCOMPARE(!race.img_arrow[r]->isHidden(), r == arrow);

        FrmStandings2 current(nullptr, g);
        QCOMPARE(Texts(current.lbl_player), names);
        QCOMPARE(Texts(current.lbl_total), totals);
    }

    // The race standings head the race whose bets were summarised last, the current standings the
    // last finished race; a header that cannot be read leaves the header empty and the rest working.
    void headerAndSound_data() {
        QTest::addColumn<int>("race");
        QTest::addColumn<QString>("damage");
        QTest::newRow("race 1") << 1 << "";
        QTest::newRow("race 5") << 5 << "";
        QTest::newRow("files missing") << 3 << "missing";
        QTest::newRow("files unreadable") << 2 << "garbage";
    }
    void headerAndSound() {
        QFETCH(int, race);
        QFETCH(QString, damage);
        GameFolder folder;
        const QString header = QStringLiteral("%1.gif").arg(race + 5);
        const QString earlier = QStringLiteral("%1.gif").arg(race + 4);
        for (const QString& name : {header, earlier, QStringLiteral("CHEERS.WAV")}) {
            if (damage == "missing") folder.Remove(name);
            if (damage == "garbage") folder.Write(name, "not a picture");
        }
        fake.folder = folder.Path();
        fake.sounds.clear();
        GameState g; // in the middle of race `race`
        g.RaceNumber = race - 1;
        SetBanks(g, {500, 525, 475, 500});

        FrmStandings2 current(nullptr, g);
        g.RaceNumber = race; // its finish
        QCOMPARE(HeaderNumber(current.img_header), damage.isEmpty() ? race + 4 : 0);

        DialogDriver driver;
        QStringList shown;
        int shownHeader = -1;
        QRect headerBox;
        driver.On<FrmStandings>([&](FrmStandings& d) {
            shownHeader = HeaderNumber(d.img_header);
            headerBox = d.img_header->geometry();
            shown = Texts(d.lbl_player);
            ClickOn(d.btn_OK);
        });
        FrmStandings standings(nullptr, g, 0);
        standings.ShowModal();
        QCOMPARE(driver.shown, 1);
        QVERIFY(standings.IsUnloaded());
        QCOMPARE(shownHeader, damage.isEmpty() ? race + 5 : 0);
        if (damage.isEmpty()) QCOMPARE(headerBox, QRect(39, 39, 1, 1)); // the picture's own size
        QCOMPARE(shown, (QStringList{"Computer 2", "Computer 1", "Player 1", "Computer 3"}));
        // "garbage" plays too: the sound player, not the file, judges whether it is a sound.
        const bool played =
            std::find(fake.sounds.begin(), fake.sounds.end(), QByteArray("cheers")) != fake.sounds.end();
        QCOMPARE(played, damage.isEmpty());
        QCOMPARE(fake.sounds.empty(), damage == "missing");
    }

    void winnerScreenMarksTheLeaders_data() {
        QTest::addColumn<QList<int>>("banks");
        QTest::addColumn<int>("leaders");
        QTest::newRow("tie below the lead") << QList<int>{900, 500, 1200, 900} << 1;
        QTest::newRow("two share the lead") << QList<int>{650, 800, 300, 800} << 2;
        QTest::newRow("three share the lead") << QList<int>{700, 100, 700, 700} << 3;
        QTest::newRow("all equal") << QList<int>{2200, 2200, 2200, 2200} << 4;
    }
    // The final ranking as the standings show it, the leaders in red, blinking five times.
    void winnerScreenMarksTheLeaders() {
        QFETCH(QList<int>, banks);
        QFETCH(int, leaders);
        GameFolder folder;
        fake.folder = folder.Path();
        fake.sounds.clear();
        GameState g;
        SetBanks(g, banks);
        g.RaceNumber = kRacesPerGame;

        FrmStandings2 standings(nullptr, g);
        const QStringList names = Texts(standings.lbl_player), totals = Texts(standings.lbl_total);
        FrmWin win(nullptr, g);

        // Count, per row, how often it went out of sight (hidden, or drawn without ink) while
        // the screen waited.
        std::array<int, 5> blinks{};
        std::array<bool, 5> hidden{};
        auto outOfSight = [](const QLabel* l) {
            return l->isHidden() || l->palette().color(QPalette::WindowText).alpha() == 0;
        };
        fake.onWait = [&] {
            for (int r = 1; r <= kPlayers; ++r) {
                const bool now = outOfSight(win.lbl_player[r]);
                QCOMPARE(outOfSight(win.lbl_total[r]), now);
                if (now && !hidden[r]) ++blinks[r];
                hidden[r] = now;
            }
        };
        win.show();
        QCoreApplication::processEvents(); // activation: the sound, the rows, the blinking

        QCOMPARE(fake.sounds, std::vector<QByteArray>{"fanfare"});
        QCOMPARE(Texts(win.lbl_player), names);
        QCOMPARE(Texts(win.lbl_total), totals);
        const QColor red(255, 0, 0);
        for (int r = 1; r <= kPlayers; ++r) {
            const bool leader = r <= leaders;
            QCOMPARE(win.lbl_player[r]->palette().color(QPalette::WindowText) == red, leader);
            QCOMPARE(win.lbl_total[r]->palette().color(QPalette::WindowText) == red, leader);
            QCOMPARE(blinks[r], leader ? 5 : 0);
            QVERIFY(!win.lbl_player[r]->isHidden() && !win.lbl_total[r]->isHidden());
        }

        ClickOn(win.btn_OK);
        QVERIFY(win.IsUnloaded());
        QVERIFY(!win.isVisible());
    }

    void linkPictureShowsTheLinkCursor() {
        BoardGame game;
        const QCursor link = Art::LinkCursor();
        QCOMPARE(game.board.img_clickhere->cursor().shape(), link.shape());
        QCOMPARE(game.board.img_clickhere->cursor().hotSpot(), link.hotSpot());
        QCOMPARE(game.board.img_clickhere->cursor().pixmap().toImage(), link.pixmap().toImage());
    }

    void currentStandingsDuringARaceHoldItAndChangeNothing() {
        GameTable table;
        // After the first race, which shows the link; banks to rank besides the starting ones.
        BoardGame game(GameAfter(1, {0, 650, 350, 500, 650}));
        FrmBoard* board = &game.board;
        const GameState& state = game.State();
        board->show(); // the link picture is visible only on a shown board
        QVERIFY(board->img_clickhere->isVisible());
        QVERIFY(table.DealUntilTrackStands(*board));

        bool racing = false, opened = false, raceRunning = false;
        BoardState before{}, after{};
        QStringList names, totals;
        int header = 0;
        table.driver.On<FrmStandings2>([&](FrmStandings2& d) {
            raceRunning = game.flow.Busy() && !state.RaceOver;
            names = Texts(d.lbl_player);
            totals = Texts(d.lbl_total);
            header = HeaderNumber(d.img_header);
            ClickOn(d.btn_OK);
        });
        fake.onWait = [&] {
            // A few cards into the race, well before any horse can finish.
            if (!racing || opened || state.DeckPos < 16) return;
            opened = true;
            before = Snapshot(game);
            QTest::mouseClick(board->img_clickhere, Qt::LeftButton);
            after = Snapshot(game);
        };
        GameFolder folder;
        fake.folder = folder.Path();
        racing = true;
        board->btn_race_MouseUp();
        racing = false;

        QVERIFY(opened);
        QVERIFY(raceRunning);
        QVERIFY(after == before);
        QVERIFY(state.RaceOver); // the race went on to its finish afterwards
        QCOMPARE(header, before.racesFinished + 5);
        // The banks as they stood at that moment, largest first.
        for (int r = 1; r <= kPlayers; ++r) {
            int player = 0;
            for (int i = 1; i <= kPlayers; ++i)
                if (PlayerName(i) == names[r - 1]) player = i;
            QVERIFY(player);
            QCOMPARE(totals[r - 1], Dollars(before.banks[player]));
            if (r > 1) QVERIFY(totals[r - 1].mid(1).toInt() <= totals[r - 2].mid(1).toInt());
        }
    }

    // A whole game through the board: after each of races 1 to 4 the standings head that race,
    // cheer and mark the winner the board names, and their OK moves the deal item on; after
    // race 5 the winner screen's OK takes it back to race 1.
    void dealCaptionAndNextRaceThroughAGame() {
        GameTable table;
        BoardGame game;
        FrmBoard* board = &game.board;
        const GameState& state = game.State();
        board->show(); // the link picture is visible only on a shown board
        struct Shown {
            QString caption;
            int nextRace, header;
            bool cheered;
            QString marked, named; // the name in the arrow's row; the winner named on the board
        };
        std::vector<Shown> standings;
        table.driver.On<FrmStandings>([&](FrmStandings& d) {
            const bool cheered = !fake.sounds.empty() && fake.sounds.back() == "cheers";
            QString marked;
            for (int r = 1; r <= kPlayers; ++r)
                if (!d.img_arrow[r]->isHidden()) marked += d.lbl_player[r]->text();
            standings.push_back({board->mnu_deal->text(), NextRace(state), HeaderNumber(d.img_header),
                                 cheered, marked, board->lbl_Winner->text()});
            ClickOn(d.btn_OK);
        });
        QStringList winnerRows;
        table.driver.On<FrmWin>([&](FrmWin& d) {
            winnerRows = Texts(d.lbl_player) + Texts(d.lbl_total);
            ClickOn(d.btn_OK);
        });
        QStringList currentRows;
        int currentHeader = 0;
        table.driver.On<FrmStandings2>([&](FrmStandings2& d) {
            currentRows = Texts(d.lbl_player) + Texts(d.lbl_total);
            currentHeader = HeaderNumber(d.img_header);
            ClickOn(d.btn_OK);
        });

        QCOMPARE(board->mnu_deal->text(), QStringLiteral("&Deal Race Track 1"));
        QCOMPARE(NextRace(state), int(1));

        GameFolder folder;
        fake.folder = folder.Path();
        for (int race = 1; race <= kRacesPerGame; ++race) {
            PlayRace(table, game);
            if (race < kRacesPerGame) {
                QCOMPARE(board->mnu_deal->text(), QStringLiteral("Deal Race Track %1").arg(race + 1));
                QCOMPARE(NextRace(state), int(race + 1));
                QVERIFY(board->img_clickhere->isVisible());
            }
            QVERIFY(board->mnu_deal->isEnabled());
        }
        QCOMPARE(standings.size(), size_t(4));
        for (int k = 1; k <= 4; ++k) {
            const Shown& s = standings[k - 1];
            QCOMPARE(s.caption, k == 1 ? QStringLiteral("&Deal Race Track 1")
                                       : QStringLiteral("Deal Race Track %1").arg(k));
            QCOMPARE(s.nextRace, k);
            QCOMPARE(s.header, k + 5);
            QVERIFY(s.cheered);
            QVERIFY(!s.named.isEmpty()); // every horse has a bettor, so every race a winner
            QCOMPARE(s.marked, s.named);
        }
        QCOMPARE(board->mnu_deal->text(), QStringLiteral("&Deal Race Track 1"));
        QCOMPARE(NextRace(state), int(1));

        // Until the next deal the link still shows the final standings.
        QVERIFY(board->img_clickhere->isVisible());
        ClickOn(board->img_clickhere);
        QCOMPARE(currentHeader, 10);
        QCOMPARE(currentRows, winnerRows);

        // The next deal begins a new game.
        QVERIFY(table.DealUntilTrackStands(*board));
        QVERIFY(!board->img_clickhere->isVisible());
        for (int i = 1; i <= kPlayers; ++i)
            QCOMPARE(state.Players[i].Bank, kStartingBank);
        board->btn_race_MouseUp();
        QCOMPARE(board->mnu_deal->text(), QStringLiteral("Deal Race Track 2"));
        QCOMPARE(standings.back().header, 6);
    }
};

QUARLOW_TEST_MAIN(StandingsTest)
#include "test_standings.moc"
