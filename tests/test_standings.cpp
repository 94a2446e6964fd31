// The race standings, the current standings and the winner screen, alone and in a played game.
#include "DialogDriver.h"
#include "FakePlatform.h"

#include "assets/art/Art.h"
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/frm_board.h"
#include "board/frm_redeal.h"
#include "core/GameRules.h"
#include "standings/frm_standings.h"
#include "standings/frm_standings2.h"
#include "standings/frm_win.h"

#include <QAction>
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

void SetBanks(const QList<int>& banks) {
    for (int i = 1; i <= kPlayers; ++i)
        Players[i].Bank = Integer(banks[i - 1]);
}

template <class Rows> QStringList Texts(const Rows& labels) {
    QStringList texts;
    for (int r = 1; r <= kPlayers; ++r)
        texts << labels[r]->text();
    return texts;
}

// Presses a dialog's button once the dialog has been activated, as a user would after seeing it.
void ClickWhenActive(QPushButton* b) {
    QMetaObject::invokeMethod(
        b, [b] { ClickOn(b); }, Qt::QueuedConnection);
}

// Answers the redeal notice, the bet screen and the race summary.
void AnswerBetting(DialogDriver& driver) {
    driver.On<FrmRedeal>([](FrmRedeal& d) { ClickOn(d.btn_OK); });
    driver.On<FrmBet>([](FrmBet& d) {
        d.chk_bet_Click(1);
        d.chk_amount_Click(1);
        ClickOn(d.btn_OK);
    });
    driver.On<FrmSummary>([](FrmSummary& d) { ClickOn(d.btn_OK); });
}

// Deals until a track stands (the redeal notice resets the board) and the race button is armed.
void DealTrack() {
    for (int deal = 0; deal < 20 && !frm_board->btn_race->isEnabled(); ++deal)
        frm_board->mnu_deal_Click();
    QVERIFY(frm_board->btn_race->isEnabled());
}

void PlayRace() {
    DealTrack();
    frm_board->btn_race_MouseUp();
    QVERIFY(RaceOver);
}

// What the current standings must leave alone.
struct BoardState {
    Integer nextRace, racesFinished, deckPos;
    std::array<Integer, 5> horsePos, banks;
    QString caption;
    bool clickHereVisible;
    bool operator==(const BoardState&) const = default;
};

BoardState Snapshot() {
    BoardState s{NextRace,
                 RacesFinished,
                 DeckPos,
                 {},
                 {},
                 frm_board->mnu_deal->text(),
                 frm_board->img_clickhere->isVisible()};
    for (int i = 1; i <= 4; ++i) {
        s.horsePos[i] = HorsePos[i];
        s.banks[i] = Players[i].Bank;
    }
    return s;
}

} // namespace

class StandingsTest : public QObject {
    Q_OBJECT
    FakePlatformGuard platform;
    FakePlatform& fake = platform.fake;
    struct {
        Integer raceNumber, raceCount, racesFinished, nextRace;
        QString caption;
        std::array<Integer, 5> banks;
    } saved{};

private slots:
    void initTestCase() {
        frm_board->show(); // the link picture is visible only on a shown board
    }
    // Tests that set the counters and banks by hand leave the game as they found it.
    void init() {
        saved = {RaceNumber, RaceCount, RacesFinished, NextRace, frm_board->mnu_deal->text(), {}};
        for (int i = 1; i <= kPlayers; ++i)
            saved.banks[i] = Players[i].Bank;
    }
    void cleanup() {
        fake.onWait = nullptr;
        fake.folder = QCoreApplication::applicationDirPath();
        RaceNumber = saved.raceNumber;
        RaceCount = saved.raceCount;
        RacesFinished = saved.racesFinished;
        NextRace = saved.nextRace;
        frm_board->SetDealCaption(saved.caption);
        for (int i = 1; i <= kPlayers; ++i)
            Players[i].Bank = saved.banks[i];
        // A failed check may leave a window open; the next test starts without it.
        if (frm_win.Loaded()) frm_win->Unload();
        if (frm_standings.Loaded()) frm_standings->Unload();
        if (frm_standings2.Loaded()) frm_standings2->Unload();
        frm_board->SetDealEnabled(true);
    }

    void rankingRows_data() {
        QTest::addColumn<QList<int>>("banks");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<int>("arrow");
        QTest::newRow("equal pairs keep player order")
            << QList<int>{400, 600, 400, 600} << "Player 1"
            << QStringList{"Computer 2", "Player 1", "Computer 1", "Computer 3"}
            << QStringList{"$600", "$600", "$400", "$400"} << 2;
        QTest::newRow("all equal") << QList<int>{500, 500, 500, 500} << ""
                                   << QStringList{"Computer 1", "Computer 2", "Computer 3", "Player 1"}
                                   << QStringList{"$500", "$500", "$500", "$500"} << 0;
        QTest::newRow("bank of 0") << QList<int>{0, 1025, 500, 5625} << "Computer 1"
                                   << QStringList{"Player 1", "Computer 2", "Computer 3", "Computer 1"}
                                   << QStringList{"$5625", "$1025", "$500", "$0"} << 4;
        QTest::newRow("winner in third place")
            << QList<int>{700, 900, 500, 100} << "Computer 3"
            << QStringList{"Computer 2", "Computer 1", "Computer 3", "Player 1"}
            << QStringList{"$900", "$700", "$500", "$100"} << 3;
        QTest::newRow("winner names nobody")
            << QList<int>{700, 900, 500, 100} << "computer 3"
            << QStringList{"Computer 2", "Computer 1", "Computer 3", "Player 1"}
            << QStringList{"$900", "$700", "$500", "$100"} << 0;
    }
    void rankingRows() {
        QFETCH(QList<int>, banks);
        QFETCH(QString, winner);
        QFETCH(QStringList, names);
        QFETCH(QStringList, totals);
        QFETCH(int, arrow);
        SetBanks(banks);
        frm_board->lbl_Winner->setText(winner);

        FrmStandings& race = frm_standings();
        QCOMPARE(Texts(race.lbl_player), names);
        QCOMPARE(Texts(race.lbl_total), totals);
        for (int r = 1; r <= kPlayers; ++r)
            QCOMPARE(!race.img_arrow[r]->isHidden(), r == arrow);
        race.Unload();

        FrmStandings2& current = frm_standings2();
        QCOMPARE(Texts(current.lbl_player), names);
        QCOMPARE(Texts(current.lbl_total), totals);
        current.Unload();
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
        RaceCount = Integer(race); // in the middle of race `race`, after its summary
        RacesFinished = Integer(race - 1);
        NextRace = Integer(race);
        SetBanks({500, 525, 475, 500});

        FrmStandings2& current = frm_standings2();
        QCOMPARE(HeaderNumber(current.img_header), damage.isEmpty() ? race + 4 : 0);
        current.Unload();

        DialogDriver driver;
        QStringList shown;
        int shownHeader = -1;
        QRect headerBox;
        driver.On<FrmStandings>([&](FrmStandings& d) {
            shownHeader = HeaderNumber(d.img_header);
            headerBox = d.img_header->geometry();
            shown = Texts(d.lbl_player);
            ClickWhenActive(d.btn_OK);
        });
        frm_standings->ShowModal();
        QCOMPARE(shownHeader, damage.isEmpty() ? race + 5 : 0);
        if (damage.isEmpty()) QCOMPARE(headerBox, QRect(39, 39, 1, 1)); // the picture's own size
        QCOMPARE(shown, (QStringList{"Computer 2", "Computer 1", "Player 1", "Computer 3"}));
        QCOMPARE(NextRace, Integer(race + 1));
        QVERIFY(!frm_standings.Loaded());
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
    void winnerScreenMarksTheLeaders() {
        QFETCH(QList<int>, banks);
        QFETCH(int, leaders);
        GameFolder folder;
        fake.folder = folder.Path();
        fake.sounds.clear();
        SetBanks(banks);
        RaceCount = RacesFinished = 5;
        NextRace = 5;
        frm_board->SetDealCaption(QStringLiteral("Deal Race Track 5"));
        frm_board->SetDealEnabled(false);

        FrmWin& win = frm_win();
        QVERIFY(frm_standings.Loaded());
        QVERIFY(!frm_standings->isVisible());
        const QStringList names = Texts(frm_standings->lbl_player), totals = Texts(frm_standings->lbl_total);

        // Count, per row, how often it went out of sight while the screen waited.
        std::array<int, 5> blinks{};
        std::array<bool, 5> hidden{};
        fake.onWait = [&] {
            for (int r = 1; r <= kPlayers; ++r) {
                const bool now = win.lbl_player[r]->isHidden();
                QCOMPARE(win.lbl_total[r]->isHidden(), now);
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
        QCOMPARE(NextRace, Integer(1));
        QCOMPARE(frm_board->mnu_deal->text(), QStringLiteral("&Deal Race Track 1"));
        QVERIFY(frm_board->mnu_deal->isEnabled());
        QVERIFY(!frm_standings.Loaded());
        QVERIFY(!frm_win.Loaded());
    }

    void linkPictureShowsTheLinkCursor() {
        const QCursor link = Art::LinkCursor();
        QCOMPARE(frm_board->img_clickhere->cursor().shape(), link.shape());
        QCOMPARE(frm_board->img_clickhere->cursor().hotSpot(), link.hotSpot());
        QCOMPARE(frm_board->img_clickhere->cursor().pixmap().toImage(), link.pixmap().toImage());
    }

    void currentStandingsDuringARaceHoldItAndChangeNothing() {
        DialogDriver driver;
        AnswerBetting(driver);
        driver.On<FrmStandings>([](FrmStandings& d) { ClickWhenActive(d.btn_OK); });
        driver.On<FrmWin>([](FrmWin& d) { ClickWhenActive(d.btn_OK); });
        // The link shows from the end of a game's first race, and a race of the game must remain.
        if (RaceNumber == 0 || RaceNumber == kRacesPerGame) PlayRace();
        QVERIFY(frm_board->img_clickhere->isVisible());
        DealTrack();
        SetBanks({650, 350, 500, 650}); // something to rank besides the starting banks

        bool racing = false, opened = false, raceRunning = false;
        BoardState before{}, after{};
        QStringList names, totals;
        int header = 0;
        driver.On<FrmStandings2>([&](FrmStandings2& d) {
            raceRunning = frm_board->Busy() && !RaceOver;
            names = Texts(d.lbl_player);
            totals = Texts(d.lbl_total);
            header = HeaderNumber(d.img_header);
            ClickOn(d.btn_OK);
        });
        fake.onWait = [&] {
            // A few cards into the race, well before any horse can finish.
            if (!racing || opened || DeckPos < 16) return;
            opened = true;
            before = Snapshot();
            QTest::mouseClick(frm_board->img_clickhere, Qt::LeftButton);
            after = Snapshot();
        };
        GameFolder folder;
        fake.folder = folder.Path();
        racing = true;
        frm_board->btn_race_MouseUp();
        racing = false;

        QVERIFY(opened);
        QVERIFY(raceRunning);
        QVERIFY(after == before);
        QVERIFY(RaceOver); // the race went on to its finish afterwards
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

    void dealCaptionAndNextRaceThroughAGame() {
        DialogDriver driver;
        AnswerBetting(driver);
        struct Shown {
            QString caption;
            int nextRace, header;
            bool cheered;
        };
        std::vector<Shown> standings;
        driver.On<FrmStandings>([&](FrmStandings& d) {
            QMetaObject::invokeMethod(
                &d,
                [&] {
                    const bool cheered = !fake.sounds.empty() && fake.sounds.back() == "cheers";
                    standings.push_back(
                        {frm_board->mnu_deal->text(), NextRace, HeaderNumber(d.img_header), cheered});
                    ClickOn(d.btn_OK);
                },
                Qt::QueuedConnection);
        });
        QStringList winnerRows;
        driver.On<FrmWin>([&](FrmWin& d) {
            QMetaObject::invokeMethod(
                &d,
                [&] {
                    winnerRows = Texts(d.lbl_player) + Texts(d.lbl_total);
                    ClickOn(d.btn_OK);
                },
                Qt::QueuedConnection);
        });
        QStringList currentRows;
        int currentHeader = 0;
        driver.On<FrmStandings2>([&](FrmStandings2& d) {
            currentRows = Texts(d.lbl_player) + Texts(d.lbl_total);
            currentHeader = HeaderNumber(d.img_header);
            ClickOn(d.btn_OK);
        });

        while (RaceNumber != 0 && RaceNumber != kRacesPerGame)
            PlayRace(); // end a game in progress
        standings.clear();
        QCOMPARE(frm_board->mnu_deal->text(), QStringLiteral("&Deal Race Track 1"));
        QCOMPARE(NextRace, Integer(1));

        GameFolder folder;
        fake.folder = folder.Path();
        for (int race = 1; race <= kRacesPerGame; ++race) {
            PlayRace();
            if (race < kRacesPerGame) {
                QCOMPARE(frm_board->mnu_deal->text(), QStringLiteral("Deal Race Track %1").arg(race + 1));
                QCOMPARE(NextRace, Integer(race + 1));
                QVERIFY(frm_board->img_clickhere->isVisible());
            }
            QVERIFY(frm_board->mnu_deal->isEnabled());
        }
        QCOMPARE(standings.size(), size_t(4));
        for (int k = 1; k <= 4; ++k) {
            const Shown& s = standings[k - 1];
            QCOMPARE(s.caption, k == 1 ? QStringLiteral("&Deal Race Track 1")
                                       : QStringLiteral("Deal Race Track %1").arg(k));
            QCOMPARE(s.nextRace, k);
            QCOMPARE(s.header, k + 5);
            QVERIFY(s.cheered);
        }
        QCOMPARE(frm_board->mnu_deal->text(), QStringLiteral("&Deal Race Track 1"));
        QCOMPARE(NextRace, Integer(1));
        QVERIFY(!frm_standings.Loaded());

        // Until the next deal the link still shows the final standings.
        QVERIFY(frm_board->img_clickhere->isVisible());
        ClickOn(frm_board->img_clickhere);
        QCOMPARE(currentHeader, 10);
        QCOMPARE(currentRows, winnerRows);

        // The next deal begins a new game.
        DealTrack();
        QVERIFY(!frm_board->img_clickhere->isVisible());
        for (int i = 1; i <= kPlayers; ++i)
            QCOMPARE(Players[i].Bank, kStartingBank);
        frm_board->btn_race_MouseUp();
        QCOMPARE(frm_board->mnu_deal->text(), QStringLiteral("Deal Race Track 2"));
        QCOMPARE(standings.back().header, 6);
    }
};

QTEST_MAIN(StandingsTest)
#include "test_standings.moc"
