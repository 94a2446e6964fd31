// The race board driven in-process with a fake clock and a scripted deck: deal, bet, race,
// pacemaker, finish and settlement, the redeal rule, and the guards against nested deals. Each
// test plays on a board of its own.
#include "DialogDriver.h"
#include "FakePlatform.h"
#include "GameFixture.h"
#include "TestMain.h"
#include "assets/art/Art.h"
#include "assets/art/ArtCache.h"
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/frm_board.h"
#include "board/frm_redeal.h"
#include "core/GameFiles.h"
#include "core/GameRules.h"
#include "standings/frm_standings.h"
#include "standings/frm_win.h"

#include <QAction>
#include <QPixmapCache>
#include <QTest>
#include <QTimer>
#include <memory>

// A board of the test's own, with its fake platform and a player answering its dialogs.
struct Fixture {
    FakePlatformGuard g;
    GameTable table;
    BoardGame game;
    FrmBoard* board = &game.board;
    Fixture() = default;
    explicit Fixture(const GameState& start) : game(start) {}
    const GameState& Game() const { return game.State(); }
    void Deal(const Cards& front) { table.Deal(g.fake, *board, front); }
};

class TestBoard : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    FrmBoard* board = nullptr;
    FakePlatform* fake = nullptr;
    GameTable* table = nullptr;

    void Start(const GameState* start = nullptr) {
        f.reset(); // its platform first, so that the new one installs over the one before it
        f = start ? std::make_unique<Fixture>(*start) : std::make_unique<Fixture>();
        board = f->board, fake = &f->g.fake, table = &f->table;
    }
    const GameState& Game() const { return f->Game(); }
    void Deal(const Cards& front) { f->Deal(front); }
    void Race() {
        // Any button presses it; the pressed look shows while it is down.
        QTest::mousePress(board->btn_race, Qt::RightButton);
        QCOMPARE(board->btn_race->Picture().cacheKey(), board->img_button[2].cacheKey());
        QTest::mouseRelease(board->btn_race, Qt::RightButton);
    }
    int TotalBanks() {
        int t = 0;
        for (int i = 1; i <= 4; ++i)
            t += Game().Players[i].Bank;
        return t;
    }
    int BettorOf(int horse) { return BettorsByHorse(Game())[horse]; }
    bool Shows(PictureBox* cell, const QPixmap& p) { return cell->Picture().cacheKey() == p.cacheKey(); }

    // A race won by spades ("10-1"), on which the human bet $100; hearts take the pacemaker.
    void PlayRaceWonBySpades() {
        const Cards track = Suit(1, {2, 3, 4, 5}) + Suit(2, {2, 3}) + Suit(3, {2});
        const Cards race = Suit(3, {3}) + Suit(4, {2, 3, 4, 5}) + Suit(1, {6, 7, 8, 9, 10, 11, 12, 13});
        table->horse = 1, table->amount = 4;
        Deal(track + race);
        QVERIFY(board->btn_race->isEnabled());
        Race();
        QVERIFY(Game().RaceOver);
    }

private slots:
    void init() { Start(); }
    void cleanup() {
        f.reset();
        board = nullptr, fake = nullptr, table = nullptr;
    }

    void freshBoard() {
        QCOMPARE(board->windowTitle(), QString("Quarlow"));
        QCOMPARE(board->centralWidget()->size(), QSize(575, 530));
        QCOMPARE(board->mnu_deal->text(), QString("&Deal Race Track 1"));
        QVERIFY(board->mnu_deal->isEnabled());
        QVERIFY(!board->btn_race->isEnabled());
        QVERIFY(Shows(board->btn_race, board->img_button[0]));
        QCOMPARE(board->lbl_Race->text(), QString("1"));
        QVERIFY(board->lbl_Winner->text().isEmpty() && board->lbl_PayOFF->text().isEmpty());
        QVERIFY(board->img_clickhere->isHidden());
        QVERIFY(Shows(board->img_deck, board->img_Card[0]));
        QVERIFY(board->img_dealt->Picture().isNull());
        QCOMPARE(NextRace(Game()), int(1));
        QCOMPARE(Game().DeckPos, 12);
        const int aces[5] = {0, 1, 14, 27, 40};
        for (int s = 1; s <= 4; ++s) {
            QVERIFY(Shows(board->Lane(s)[0], board->img_Card[aces[s]]));
            QVERIFY(!board->Lane(s)[0]->Framed());
            for (int i = 1; i <= 8; ++i) {
                QVERIFY(board->Lane(s)[i]->Framed());
                QVERIFY(Shows(board->Lane(s)[i], board->img_blank));
                QCOMPARE(board->Lane(s)[i]->geometry().topLeft(),
                         board->Lane(1)[i]->geometry().topLeft() + QPoint(0, 85 * (s - 1)));
            }
        }
        QCOMPARE(board->array_heart[8]->geometry(), QRect(510, 343, 60, 83));
        QCOMPARE(board->img_row1[11]->geometry(), QRect(443, 3, 60, 83));
        for (int k = 5; k <= 11; ++k)
            QVERIFY(board->img_row1[k]->Framed() && Shows(board->img_row1[k], board->img_blank));
    }

    void theRaceLinesShowThroughEveryLane() {
        // The cells paint the table under their corners themselves; those over a race line must
        // not, or the line would break off at every lane. Where a line runs under a cell, the
        // cell looks different there from the same spot of a cell with only the table behind it.
        const QImage table = board->centralWidget()->grab().toImage();
        int crossings = 0;
        for (const PictureBox* line : {board->img_PacemakerLine, board->img_FinishLine}) {
            const int x = line->geometry().right();
            for (int s = 1; s <= 4; ++s)
                for (const PictureBox* cell : board->Lane(s)) {
                    if (!cell->geometry().contains(x, cell->geometry().center().y())) continue;
                    ++crossings;
                    const QPoint spot(x - cell->x(), cell->height() / 2);
                    const QPoint plain = board->Lane(s)[1]->geometry().topLeft() + spot;
                    QVERIFY(table.pixelColor(cell->geometry().topLeft() + spot) != table.pixelColor(plain));
                }
        }
        QCOMPARE(crossings, 4); // the pacemaker line under the fifth cell of each lane
    }

    void picturesAreDrawnOnFirstUseAndKept() {
        // Each entry is the artwork of its number, at the board's ratio.
        const qreal r = ArtRatio(board);
        const QImage back = board->img_Card[0].toImage();
        QCOMPARE(back, Art::CardBack(r).toImage());
        QCOMPARE(board->img_Card[0].devicePixelRatio(), r);
        for (int n : {1, 2, 13, 14, 40, 52})
            QVERIFY2(board->img_Card[n].toImage() == Art::Card(n, r).toImage(),
                     qPrintable(QString::number(n)));
        for (int s = 1; s <= 4; ++s)
            QVERIFY(board->img_pacemaker[s].toImage() == Art::Pacemaker(s, r).toImage());
        for (int b = 0; b < 3; ++b)
            QVERIFY(board->img_button[b].toImage() == Art::RaceButton(b, r).toImage());

        // A set draws nothing up front, each picture once, and hands out that one drawing.
        Art::Set<4> set;
        std::array<int, 4> draws{};
        set.SetDraw([&](int n) {
            ++draws[n];
            QPixmap p(2, 2);
            p.fill(QColor(60 * n, 0, 0));
            return p;
        });
        QCOMPARE(draws, (std::array<int, 4>{}));
        const qint64 key = set[2].cacheKey();
        QCOMPARE(set[2].cacheKey(), key);
        QCOMPARE(draws, (std::array<int, 4>{0, 0, 1, 0}));
        QCOMPARE(set[3].toImage().pixelColor(0, 0), QColor(180, 0, 0));
        QCOMPARE(draws, (std::array<int, 4>{0, 0, 1, 1}));
    }

    void artworkIsKeptForTheRunAndDrawnAheadInSlices() {
        // A ratio nothing else uses, so every picture starts undrawn.
        const qreal r = 1.75;
        QVERIFY(!Art::IsKept(QStringLiteral("card7"), r));
        Art::PredrawArtwork(r);
        QVERIFY(!Art::IsKept(QStringLiteral("dialog1"), r)); // nothing before the event loop runs

        // The drawing goes a picture at a time: other timers keep running in between.
        int between = 0;
        QTimer tick;
        tick.setInterval(0);
        connect(&tick, &QTimer::timeout, [&] {
            between += Art::IsKept(QStringLiteral("dialog1"), r) && !Art::IsKept(QStringLiteral("card52"), r);
        });
        tick.start();
        QTRY_VERIFY_WITH_TIMEOUT(Art::IsKept(QStringLiteral("card52"), r), 20000);
        tick.stop();
        QVERIFY2(between >= 40, qPrintable(QString::number(between)));
        QVERIFY(Art::IsKept(QStringLiteral("back"), r));
        // The dialogs of every race are drawn ahead; the rare ones wait until they open.
        using Art::Dialog;
        for (Dialog d : {Dialog::Bet, Dialog::Summary, Dialog::Standings})
            QVERIFY(Art::IsKept(QStringLiteral("dialog%1").arg(int(d)), r));
        for (Dialog d : {Dialog::Redeal, Dialog::Win, Dialog::Statistics})
            QVERIFY(!Art::IsKept(QStringLiteral("dialog%1").arg(int(d)), r));
        // What a race shows for the first time: the pressed race button and the pacemakers.
        for (int b = 0; b < 3; ++b)
            QVERIFY(Art::IsKept(QStringLiteral("racebutton%1").arg(b), r));
        for (int s = 1; s <= 4; ++s)
            QVERIFY(Art::IsKept(QStringLiteral("pacemaker%1").arg(s), r));

        // Kept, not merely cached: Qt's own cache emptying itself takes nothing away.
        const qint64 standings = Art::DialogBackground(Art::Dialog::Standings, r).cacheKey();
        const qint64 card = Art::Card(30, r).cacheKey();
        QPixmapCache::clear();
        QCOMPARE(Art::DialogBackground(Art::Dialog::Standings, r).cacheKey(), standings);
        QCOMPARE(Art::Card(30, r).cacheKey(), card);
        QCOMPARE(Art::Card(30, r).devicePixelRatio(), r);
        QVERIFY(Art::Card(30, 1).cacheKey() != card);
    }

    void raceWonByAnotherHorseThanThePacemaker() {
        // Track: four spades ("10-1"), two diamonds, one club, no heart ("Even").
        const Cards track = Suit(1, {2, 3, 4, 5}) + Suit(2, {2, 3}) + Suit(3, {2});
        // Deck(12), never shown, then the race: hearts take the pacemaker, spades win.
        const Cards race = Suit(3, {3}) + Suit(4, {2, 3, 4, 5}) + Suit(1, {6, 7, 8, 9, 10, 11, 12, 13});
        table->horse = 1, table->amount = 4;
        const double dealStart = fake->now;
        Deal(track + race);
        QVERIFY(fake->now - dealStart >= 7 * 0.15 + 2 * 0.15 - 1e-6);
        // The deal sound, read once from the SOUND folder, for each track card.
        QByteArray dealSound;
        QVERIFY(fake->ReadFile(GameFile("SOUND") + "/" + "DEALSOFT.WAV", dealSound));
        QCOMPARE(fake->sounds, std::vector<QByteArray>(7, dealSound));
        const int mult[5] = {0, 10, 3, 2, 1};
        for (int s = 1; s <= 4; ++s)
            QCOMPARE(Game().OddsMultiplier[s], mult[s]);
        QVERIFY(board->btn_race->isEnabled());
        QVERIFY(Shows(board->btn_race, board->img_button[1]));
        QVERIFY(!board->mnu_deal->isEnabled());
        for (int k = 5; k <= 11; ++k)
            QVERIFY(!board->img_row1[k]->Framed());
        QVERIFY(Shows(board->img_row1[5], board->img_Card[CardOf(1, 2)]));

        // Every horse has exactly one bettor.
        for (int h = 1; h <= 4; ++h)
            QVERIFY(BettorOf(h) != 0);
        QCOMPARE(Game().Players[4].Horse, 1);
        QCOMPARE(Game().Players[4].Bet, 100);
        const int heartsBettor = BettorOf(4);
        int losers = 0;
        for (int i = 1; i <= 3; ++i)
            losers += Game().Players[i].Bet;
        const int before = TotalBanks();

        // Watch the race: the first card turned, the pacemaker the moment it is taken.
        int firstTurned = 0;
        bool pacemakerSeen = false;
        fake->onWait = [&] {
            if (!firstTurned && Game().DeckPos == 13) firstTurned = Game().Deck[13];
            if (Game().PacemakerTaken && !pacemakerSeen) {
                pacemakerSeen = true;
                QCOMPARE(Game().Players[heartsBettor].Bank, 500 + 25);
                QVERIFY(!board->mnu_deal->isEnabled());
                QVERIFY(!board->btn_race->isEnabled());
            }
        };
        Race();
        fake->onWait = nullptr;
        QCOMPARE(firstTurned, CardOf(4, 2));
        QVERIFY(pacemakerSeen);
        QCOMPARE(Game().PacemakerSuit, 4);
        QCOMPARE(Game().DeckPos, 12 + 12);
        QVERIFY(Shows(board->img_dealt, board->img_Card[CardOf(1, 13)]));

        // The winner stands on the finish, its old cells blank and unframed.
        QVERIFY(Shows(board->array_spade[8], board->img_Card[1]));
        for (int i = 0; i < 8; ++i)
            QVERIFY(Shows(board->array_spade[i], board->img_blank));
        for (int i = 1; i <= 8; ++i)
            QVERIFY(!board->array_spade[i]->Framed());
        QVERIFY(!board->array_spade[8]->isHidden() && board->array_spade[8]->Drawn());
        QVERIFY(Shows(board->array_heart[4], board->img_pacemaker[4]));
        for (int i = 1; i <= 8; ++i)
            QCOMPARE(board->array_heart[i]->Framed(), i > 4);

        QCOMPARE(board->lbl_Race->text(), QString("1"));
        QCOMPARE(board->lbl_Winner->text(), QString("Player 1"));
        QCOMPARE(board->lbl_PayOFF->text(), QString(" 1000"));
        QCOMPARE(Game().Players[4].Bank, 1500);
        QCOMPARE(TotalBanks() - before, 100 * 10 + 25 - losers);
        QCOMPARE(Game().RaceNumber, 1);

        // The standings' OK moved the deal menu on; the race has returned, so it is usable.
        QCOMPARE(NextRace(Game()), int(2));
        QCOMPARE(board->mnu_deal->text(), QString("Deal Race Track 2"));
        QVERIFY(board->mnu_deal->isEnabled());
        QVERIFY(!board->btn_race->isEnabled());
        QVERIFY(!board->img_clickhere->isHidden());
    }

    void aLateReleaseAfterTheFinishLeavesTheResults() {
        // The results stand until the next race starts. A release reaching the race button
        // after the finish, even finding it armed, must neither clear them nor turn a card.
        PlayRaceWonBySpades();
        const QString race = board->lbl_Race->text(), winner = board->lbl_Winner->text(),
                      payoff = board->lbl_PayOFF->text();
        const int deckPos = Game().DeckPos;
        board->btn_race->setEnabled(true);
        board->btn_race_MouseUp();
        board->btn_race->setEnabled(false);
        QCOMPARE(board->lbl_Race->text(), race);
        QCOMPARE(board->lbl_Winner->text(), winner);
        QCOMPARE(board->lbl_PayOFF->text(), payoff);
        QCOMPARE(Game().DeckPos, deckPos);
    }

    void winnerTakesThePacemakerToo() {
        // Diamonds "5-1" (three on the track), the human's $25 on them; diamonds take the
        // pacemaker and win: 25 + 125 shown as " 150".
        const Cards track = Suit(2, {2, 3, 4}) + Suit(1, {2, 3}) + Suit(3, {2}) + Suit(4, {2});
        const Cards race = Suit(1, {4}) + Suit(2, {5, 6, 7, 8, 9, 10, 11, 12});
        const GameState afterRace1 = GameAfter(1);
        Start(&afterRace1);
        table->horse = 2, table->amount = 2;
        const int bank = Game().Players[4].Bank;
        Deal(track + race);
        QCOMPARE(Game().OddsMultiplier[2], 5);
        QCOMPARE(board->lbl_Race->text(), QString("1")); // unchanged until the race starts
        Race();
        QCOMPARE(board->lbl_Race->text(), QString("2"));
        QCOMPARE(Game().PacemakerSuit, 2);
        QVERIFY(Shows(board->array_diamond[8], board->img_pacemaker[2]));
        QCOMPARE(board->lbl_PayOFF->text(), QString(" 150"));
        QCOMPARE(Game().Players[4].Bank, bank + 150);
    }

    void fiveOrMoreOfASuitForceARedeal() {
        QString message1, message2;
        table->driver.On<FrmRedeal>([&](FrmRedeal& r) {
            message1 = r.lbl_message1->text();
            message2 = r.lbl_message2->text();
            ClickOn(r.btn_OK);
        });
        const size_t soundsBefore = fake->sounds.size();
        Deal(Suit(3, {2, 3, 4, 5, 6}) + Suit(1, {2, 3}));
        QCOMPARE(message1, QString("There are 5 or more CLUBS on the race track."));
        QCOMPARE(message2, QString("You must redeal the Race Track before placing any bets."));
        // The redeal notice's sound, read from the SOUND folder beside the program.
        QByteArray horse;
        QVERIFY(fake->ReadFile(GameFile("SOUND") + "/" + "HORSE2.WAV", horse));
        QCOMPARE(fake->sounds.size(), soundsBefore + 7 + 1);
        QCOMPARE(fake->sounds.back(), horse);
        // Closing it reset the board for a new deal; nothing was posted or bet.
        QCOMPARE(Game().RaceNumber, 0);
        for (int s = 1; s <= 4; ++s)
            QCOMPARE(Game().OddsMultiplier[s], 0);
        for (int k = 5; k <= 11; ++k)
            QVERIFY(board->img_row1[k]->Framed() && Shows(board->img_row1[k], board->img_blank));
        QVERIFY(Shows(board->array_club[0], board->img_Card[27]));
        QCOMPARE(Game().DeckPos, 12);
        QVERIFY(board->mnu_deal->isEnabled());
        QVERIFY(!board->btn_race->isEnabled());
    }

    void noDealInsideADealOrARace() {
        const Cards track = Suit(1, {2, 3}) + Suit(2, {2, 3}) + Suit(3, {2, 3}) + Suit(4, {2});
        const Cards race = Suit(1, {4}) + Suit(1, {5, 6, 7, 8, 9, 10, 11, 12});
        table->horse = 3, table->amount = 1;
        std::vector<int> dealtDeck;
        int nestedTries = 0;
        fake->onWait = [&] {
            if (board->img_row1[5]->Framed()) return; // before the first track card
            if (dealtDeck.empty()) dealtDeck.assign(Game().Deck.begin() + 1, Game().Deck.begin() + 53);
            if (nestedTries++ < 3) {
                QVERIFY(!board->mnu_deal->isEnabled());
                board->mnu_deal->trigger();
                board->mnu_deal_Click();
            }
        };
        Deal(track + race);
        QVERIFY(nestedTries > 0);
        QCOMPARE(std::vector<int>(Game().Deck.begin() + 1, Game().Deck.begin() + 53), dealtDeck);

        bool menuSeenDuringClosingPause = false;
        fake->onWait = [&] {
            board->mnu_deal_Click();
            board->btn_race_MouseUp(); // a second race must not start inside this one
            if (Game().RaceOver && Game().StandingsSeen) {
                menuSeenDuringClosingPause = true;
                QVERIFY(!board->mnu_deal->isEnabled());
            }
        };
        Race();
        fake->onWait = nullptr;
        QVERIFY(menuSeenDuringClosingPause);
        QCOMPARE(Game().DeckPos, 12 + 8);
        QCOMPARE(Game().RaceNumber, 1);
        QVERIFY(board->mnu_deal->isEnabled());
    }

    void aWholeGameEndsAndTheNextDealStartsANewOne() {
        const Cards track = Suit(1, {2, 3}) + Suit(2, {2, 3}) + Suit(3, {2, 3}) + Suit(4, {2});
        const Cards race = Suit(2, {4}) + Suit(3, {4, 5, 6, 7, 8, 9, 10, 11});
        const GameState afterRace3 = GameAfter(3);
        Start(&afterRace3);
        for (int r = 4; r <= 5; ++r) {
            Deal(track + race);
            Race();
        }
        QCOMPARE(Game().RaceNumber, 5);
        QCOMPARE(NextRace(Game()), int(1));
        QCOMPARE(board->mnu_deal->text(), QString("&Deal Race Track 1"));
        QVERIFY(!board->btn_race->isEnabled());
        QVERIFY(Game().Players[kHuman].Bank != 500); // the clubs won the races the human bet on
        Deal(track + race);
        QCOMPARE(Game().RaceNumber, 0);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(Game().Players[i].Bank, 500);
        QVERIFY(board->img_clickhere->isHidden());
        QCOMPARE(board->lbl_Race->text(), QString("1"));
        QVERIFY(board->lbl_Winner->text().isEmpty());
    }

    void theBetScreenIsPlayedFromTheKeyboard() {
        // H picks hearts, 3 picks $50 and Return presses "Next "; the window system's close is
        // refused, since the bet screen has no answer to give without a bet.
        bool closeRefused = false, closedByReturn = false;
        table->driver.On<FrmBet>([&](FrmBet& b) {
            closeRefused = !b.close() && b.isVisible();
            QTest::keyClick(&b, Qt::Key_H);
            QTest::keyClick(&b, Qt::Key_3);
            QTest::keyClick(&b, Qt::Key_Return);
            closedByReturn = b.IsUnloaded();
            if (!closedByReturn) b.btn_OK->click(); // keep the game going to report the fault
        });
        Deal(PlainTrack());
        table->driver.On<FrmBet>([this](FrmBet& b) { table->AnswerBet(b); });
        QVERIFY(closeRefused);
        QVERIFY(closedByReturn);
        QCOMPARE(Game().Players[kHuman].Horse, 4);
        QCOMPARE(Game().Players[kHuman].Bet, 50);
        QVERIFY(board->btn_race->isEnabled());
        Race();
    }
};

QUARLOW_TEST_MAIN(TestBoard)
#include "test_board.moc"
