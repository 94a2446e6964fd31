// The game for the keyboard and for screen readers, in-process: the names, roles, states and
// actions screen readers are given, the accessibility events a race sends (and that blinks do
// not), the race button, the bet screen and the dialogs driven by keys, held keys, and the File
// menu opened while no deal can start.
#include "DialogDriver.h"
#include "FakePlatform.h"
#include "GameFixture.h"
#include "TestMain.h"
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/frm_board.h"
#include "core/Cards.h"
#include "core/GameRules.h"
#include "core/Speech.h"
#include "help/frm_help.h"
#include "kit/FocusRing.h"
#include "shell/frm_splash.h"
#include "standings/frm_standings.h"
#include "standings/frm_standings2.h"
#include "standings/frm_win.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <memory>

namespace {
QAccessibleInterface* Access(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}
QString Name(QObject* o) {
    return Access(o)->text(QAccessible::Name);
}
QStringList Actions(QObject* o) {
    auto* a = Access(o)->actionInterface();
    return a ? a->actionNames() : QStringList();
}

// Every accessibility event sent while it lives, with the object's name at that moment.
struct EventSpy {
    struct Event {
        QObject* object;
        QAccessible::Event type;
        QString name;
    };
    static inline std::vector<Event>* events = nullptr;
    std::vector<Event> seen;
    QAccessible::UpdateHandler previous;
    EventSpy() {
        events = &seen;
        previous = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            QAccessibleInterface* iface = e->accessibleInterface();
            events->push_back({e->object(), e->type(), iface ? iface->text(QAccessible::Name) : QString()});
        });
    }
    ~EventSpy() {
        QAccessible::installUpdateHandler(previous);
        events = nullptr;
    }
    std::vector<Event> Of(QObject* o, QAccessible::Event type) const {
        std::vector<Event> out;
        for (const Event& e : seen)
            if (e.object == o && e.type == type) out.push_back(e);
        return out;
    }
};

// Qt delivers accessibility events only while a screen reader's bus is up (never on the
// offscreen platform): tests of events skip without it, unless QUARLOW_ACCESS_EVENTS demands
// them (tests/e2e/access_events.sh runs this program on a display with the bus up).
bool EventsDelivered() {
    return QAccessible::isActive();
}
#define REQUIRE_EVENTS()                                                                                     \
    do {                                                                                                     \
        if (!EventsDelivered()) QSKIP("no accessibility bus: events are not delivered");                     \
    } while (false)

// A track of four spades, two diamonds and a club; then the race: hearts take the pacemaker,
// spades win.
const Cards kTrack = Suit(1, {2, 3, 4, 5}) + Suit(2, {2, 3}) + Suit(3, {2});
const Cards kRace = Suit(3, {3}) + Suit(4, {2, 3, 4, 5}) + Suit(1, {6, 7, 8, 9, 10, 11, 12, 13});
} // namespace

class TestAccess : public QObject {
    Q_OBJECT
    FakePlatformGuard g;
    // Each test's own player and shown board.
    std::unique_ptr<GameTable> table;
    std::unique_ptr<BoardGame> game;
    FrmBoard* board = nullptr;

    const GameState& Game() const { return game->State(); }
    void DealAndBet() {
        table->horse = 1, table->amount = 2;
        table->Deal(g.fake, *board, kTrack + kRace);
        QVERIFY(board->btn_race->isEnabled());
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsSet("QUARLOW_ACCESS_EVENTS")) {
            // The bridge to the accessibility bus comes up once the event loop has run a while.
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        }
    }
    void init() {
        table = std::make_unique<GameTable>();
        game = std::make_unique<BoardGame>();
        board = &game->board;
        board->show();
        QVERIFY(QTest::qWaitForWindowExposed(board));
    }
    void cleanup() {
        board = nullptr;
        game.reset();
        table.reset();
        g.fake.onWait = nullptr;
    }

    // The names screen readers read for the game's fixed controls and pictures.
    void fixedSpokenNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("race button") << "btn_race"
                                     << "Start the race";
        QTest::newRow("standings link") << "img_clickhere"
                                        << "current standings";
        QTest::newRow("pacemaker line") << "img_PacemakerLine"
                                        << "Pacemaker line";
        QTest::newRow("finish line") << "img_FinishLine"
                                     << "Finish line";
        QTest::newRow("results heading") << "img_table_payoff"
                                         << "Race, winner and payoff";
        QTest::newRow("deck") << "img_deck"
                              << "Deck";
        QTest::newRow("turned card") << "img_dealt"
                                     << "Turned card, none";
        QTest::newRow("first track card") << "img_row1[5]"
                                          << "Track card 1, not dealt";
        QTest::newRow("splash button") << "splash Image1"
                                       << "Play";
        QTest::newRow("help text") << "help txt_help"
                                   << "Help text";
        QTest::newRow("help illustration") << "help img_help2"
                                           << "Illustration";
        QTest::newRow("help logo") << "help img_logo"
                                   << "Quarlow logo";
    }
    void fixedSpokenNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        FrmSplash splash;
        FrmHelp help(board, FrmHelp::kRulesPage);
        const std::map<QString, QWidget*> controls{
            {"btn_race", board->btn_race},
            {"img_clickhere", board->img_clickhere},
            {"img_PacemakerLine", board->img_PacemakerLine},
            {"img_FinishLine", board->img_FinishLine},
            {"img_table_payoff", board->img_table_payoff},
            {"img_deck", board->img_deck},
            {"img_dealt", board->img_dealt},
            {"img_row1[5]", board->img_row1[5]},
            {"splash Image1", splash.Image1},
            {"help txt_help", help.txt_help},
            {"help img_help2", help.img_help2},
            {"help img_logo", help.img_logo},
        };
        QVERIFY(controls.count(control));
        QCOMPARE(Name(controls.at(control)), name);
    }

    void cardAndCellNames_data() {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ace of spades") << CardName(CardOf(1, 1)) << "Ace of spades";
        QTest::newRow("ten of diamonds") << CardName(CardOf(2, 10)) << "Ten of diamonds";
        QTest::newRow("king of clubs") << CardName(CardOf(3, 13)) << "King of clubs";
        QTest::newRow("seven of hearts") << CardName(CardOf(4, 7)) << "Seven of hearts";
        QTest::newRow("no card") << CardName(0) << "";
        GameState s;
        for (int i = 1; i <= 4; ++i)
            s.Deck[i] = CardOf(i, 1);
        s.HorsePos = {0, 3, 0, 8, 5};
        s.PacemakerTaken = true, s.PacemakerSuit = 4;
        QTest::newRow("horse on a cell") << LaneCellName(s, 1, 3) << "Ace of spades, cell 3";
        QTest::newRow("horse at the start") << LaneCellName(s, 2, 0) << "Ace of diamonds, at the start";
        QTest::newRow("horse at the finish") << LaneCellName(s, 3, 8) << "Ace of clubs, at the finish";
        QTest::newRow("pacemaker horse")
            << LaneCellName(s, 4, 5) << "Ace of hearts, cell 5, with the pacemaker bonus";
        // Empty cells are nameless: reading a lane is one name.
        QTest::newRow("empty cell") << LaneCellName(s, 1, 5) << "";
        QTest::newRow("empty start") << LaneCellName(s, 1, 0) << "";
        QTest::newRow("empty finish") << LaneCellName(s, 4, 8) << "";
    }
    void cardAndCellNames() {
        QFETCH(QString, spoken);
        QFETCH(QString, expected);
        QCOMPARE(spoken, expected);
    }

    // After a deal: the track, the horses, the deck, the turned card and the armed race button,
    // which holds the keyboard focus.
    void boardAfterADeal() {
        QCOMPARE(Access(board->btn_race)->role(), QAccessible::Button);
        QVERIFY(Access(board->btn_race)->state().disabled);
        QVERIFY(!Actions(board->btn_race).contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(Name(board->img_row1[5]), QString("Track card 1, not dealt"));
        DealAndBet();
        for (int k = 5; k <= 11; ++k) {
            QCOMPARE(Name(board->img_row1[k]), CardName(kTrack[k - 5]));
            QCOMPARE(Access(board->img_row1[k])->role(), QAccessible::Graphic);
        }
        QCOMPARE(Name(board->array_spade[0]), QString("Ace of spades, at the start"));
        QCOMPARE(Name(board->array_heart[0]), QString("Ace of hearts, at the start"));
        QCOMPARE(Name(board->array_club[5]), QString());
        QCOMPARE(Name(board->img_deck), QString("Deck"));
        QCOMPARE(Name(board->img_dealt), QString("Turned card, none"));

        QAccessibleInterface* race = Access(board->btn_race);
        QCOMPARE(race->text(QAccessible::Name), QString("Start the race"));
        QVERIFY(!race->state().disabled && race->state().focusable);
        QVERIFY(Actions(board->btn_race).contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(board->focusWidget(), board->btn_race);

        QCOMPARE(Access(board->img_clickhere)->role(), QAccessible::Link);
        QCOMPARE(Name(board->img_clickhere), QString("current standings"));
        QVERIFY(board->img_clickhere->focusPolicy() & Qt::TabFocus);
    }

    // Space presses the armed race button: a held key's repeats and a release without its press
    // do nothing; the press shows the pressed look, the release runs the race. A race announces
    // each move, the pacemaker, the winner and the payoff, each only when its text changes, and
    // its finish blink hides nothing.
    void raceFromTheKeyboardAnnouncesItsMoves_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Space") << Qt::Key_Space << " ";
        QTest::newRow("Return") << Qt::Key_Return << "\r";
    }
    void raceFromTheKeyboardAnnouncesItsMoves() {
        QFETCH(Qt::Key, key);
        QFETCH(QString, text);
        DealAndBet();
        QCOMPARE(board->focusWidget(), board->btn_race);
        QTest::keyRelease(board->btn_race, key);
        QTest::keyPress(board->btn_race, key, {}, -1);
        QVERIFY(!Game().RaceOver);
        QCOMPARE(board->btn_race->Picture().cacheKey(), board->img_button[2].cacheKey());
        QKeyEvent repeat(QEvent::KeyRelease, key, Qt::NoModifier, text, true);
        QApplication::sendEvent(board->btn_race, &repeat);
        QVERIFY(!Game().RaceOver);

        EventSpy spy;
        std::vector<std::pair<double, QString>> spoken;
        connect(board->announcer, &Announcer::spoken, this,
                [&](const QString& text) { spoken.emplace_back(Sys().Clock(), text); });
        QTest::keyRelease(board->btn_race, key);
        disconnect(board->announcer, nullptr, this, nullptr);
        QVERIFY(Game().RaceOver);
        // Spoken: the moves, paced; the pacemaker with its bettor; the winner with the payoff.
        QStringList said;
        double lastMove = -1e9;
        for (const auto& [at, text] : spoken) {
            said << text;
            if (!QRegularExpression("^(Spades|Diamonds|Clubs|Hearts) \\d").match(text).hasMatch()) continue;
            QVERIFY2(at - lastMove >= 1.5, qPrintable(text));
            lastMove = at;
        }
        QVERIFY2(said.filter(QRegularExpression("^(Spades|Diamonds|Clubs|Hearts) \\d")).size() >= 2,
                 qPrintable(said.join('|')));
        // Whoever the computers put on hearts collects the bonus.
        const QString bonus = QStringLiteral("Hearts takes the pacemaker bonus; %1 collects $25.")
                                  .arg(PlayerName(BettorsByHorse(Game())[4]));
        QVERIFY2(said.contains(bonus), qPrintable(said.join('|')));
        QCOMPARE(said.back(), QString("Spades wins at 10 to 1; you collect $250."));
        QCOMPARE(Name(board->img_table_payoff), QString("Race 1, winner Player 1, payoff $250"));
        QCOMPARE(Name(board->array_spade[8]), QString("Ace of spades, at the finish"));
        QVERIFY(Access(board->btn_race)->state().disabled);
        QVERIFY(!board->img_clickhere->isHidden());
        QVERIFY(!Sys().Ending());
        REQUIRE_EVENTS();

        std::map<QObject*, QString> last;
        for (const auto& e : spy.seen) {
            if (e.type != QAccessible::NameChanged) continue;
            if (last.count(e.object)) QVERIFY2(last[e.object] != e.name, qPrintable(e.name));
            last[e.object] = e.name;
        }
        auto announced = [&](QObject* o, const QString& name) {
            for (const auto& e : spy.Of(o, QAccessible::NameChanged))
                if (e.name == name) return true;
            return false;
        };
        QVERIFY(announced(board->array_spade[1], "Ace of spades, cell 1"));
        QVERIFY(announced(board->array_spade[0], ""));
        QVERIFY(announced(board->array_heart[4], "Ace of hearts, cell 4, with the pacemaker bonus"));
        QVERIFY(announced(board->array_spade[8], "Ace of spades, at the finish"));
        QVERIFY(announced(board->img_dealt, "Turned card, " + CardName(CardOf(4, 2))));
        QVERIFY(announced(board->lbl_Winner, "Player 1"));
        QVERIFY(announced(board->lbl_PayOFF, " 250"));
        for (int s = 1; s <= 4; ++s)
            for (PictureBox* cell : board->Lane(s))
                QVERIFY(spy.Of(cell, QAccessible::ObjectHide).empty());
        // The cells a horse never reached were never renamed.
        QVERIFY(spy.Of(board->array_diamond[5], QAccessible::NameChanged).empty());
    }

    // The winner screen blinks its leaders' rows by their ink: the rows stay in the accessible
    // tree, visible and named, and the blink sends no event.
    void winnerBlinkKeepsTheRowsReadable() {
        GameState s;
        for (int i = 1; i <= 4; ++i)
            s.Players[i].Bank = i == 2 ? 900 : 400;
        s.RaceNumber = kRacesPerGame;
        table->driver.On<FrmWin>([](FrmWin&) {}); // left open to watch it
        FrmWin win(nullptr, s);
        int waits = 0;
        g.fake.onWait = [&] {
            ++waits;
            QVERIFY(!Access(win.lbl_player[1])->state().invisible);
            QCOMPARE(Name(win.lbl_player[1]), QString("Computer 2"));
            QCOMPARE(Name(win.lbl_total[1]), QString("$900"));
        };
        win.show();
        EventSpy spy; // from the activation on: the sound, the red rows, the blink
        QCoreApplication::processEvents();
        g.fake.onWait = nullptr;
        QCOMPARE(waits, 10);
        QVERIFY(!win.IsUnloaded());
        REQUIRE_EVENTS();
        for (const auto& e : spy.seen)
            QVERIFY2(e.object != win.lbl_player[1] && e.object != win.lbl_total[1],
                     qPrintable(QString::number(e.type, 16)));
        // The spy hears a real change of the same row.
        win.lbl_total[1]->setText(QStringLiteral("$901"));
        QVERIFY(!spy.Of(win.lbl_total[1], QAccessible::NameChanged).empty());
        ClickOn(win.btn_OK);
    }

    // The bet screen with Tab, Space, the letter keys and a screen reader's toggle; names by
    // suit and odds, amounts by value, checked states that follow the choice, keys told.
    void betScreenByKeyboardAndScreenReader() {
        const std::array<QString, 5> odds{"", "10-1", "3-1", "2-1", "Even"};
        table->driver.On<FrmBet>([](FrmBet&) {}); // the keys below answer it
        FrmBet bet(board, odds);
        bet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bet));
        const char* const names[5] = {"", "Spades, odds 10-1", "Diamonds, odds 3-1", "Clubs, odds 2-1",
                                      "Hearts, odds Even"};
        const char* const keys[5] = {"", "S", "D", "C", "H"};
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(Name(bet.chk_bet[i]), QString(names[i]));
            QCOMPARE(Access(bet.chk_bet[i])->role(), QAccessible::CheckBox);
            QVERIFY(Access(bet.chk_bet[i])->state().checkable);
            QVERIFY(Access(bet.chk_bet[i])->text(QAccessible::Description).contains(keys[i]));
            QVERIFY(bet.chk_bet[i]->toolTip().contains(QString("key ") + keys[i]));
            QCOMPARE(Name(bet.chk_amount[i]), QString("$%1").arg(kBetAmounts[i]));
            QCOMPARE(Name(bet.img_icon[i]), SuitName(i));
            QVERIFY(bet.chk_amount[i]->toolTip().contains(QString("key %1").arg(i)));
        }
        bet.chk_bet[1]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bet.focusWidget(), Qt::Key_Tab);
        QCOMPARE(bet.focusWidget(), bet.chk_bet[2]);
        EventSpy spy;
        QTest::keyClick(bet.focusWidget(), Qt::Key_Space);
        QCOMPARE(bet.Choice().horse, 2);
        QVERIFY(Access(bet.chk_bet[2])->state().checked);
        QVERIFY(!EventsDelivered() || !spy.Of(bet.chk_bet[2], QAccessible::StateChanged).empty());
        QTest::keyClick(&bet, Qt::Key_H);
        QVERIFY(Access(bet.chk_bet[4])->state().checked && !Access(bet.chk_bet[2])->state().checked);

        // The amounts follow the horses in the Tab chain; a screen reader's toggle picks one.
        for (QWidget* next : {bet.chk_bet[3], bet.chk_bet[4], bet.chk_amount[1], bet.chk_amount[2]}) {
            QTest::keyClick(bet.focusWidget(), Qt::Key_Tab);
            QCOMPARE(bet.focusWidget(), next);
        }
        Access(bet.chk_amount[3])->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCoreApplication::processEvents();
        QCOMPARE(bet.Choice().amount, 3);
        QVERIFY(Access(bet.chk_amount[3])->state().checked && !Access(bet.chk_amount[1])->state().checked);

        // Return on a focused check box is "Next ".
        QTest::keyClick(bet.focusWidget(), Qt::Key_Return);
        QVERIFY(bet.IsUnloaded());
        QCOMPARE(bet.Choice().horse, 4);
    }

    // Return presses the focused or default button of every dialog, never by a held key's repeat.
    void returnInDialogs() {
        std::array<SummaryRow, 5> rows;
        table->driver.On<FrmSummary>([](FrmSummary&) {}); // the keys below answer it
        FrmSummary summary(board, 1, rows);
        QCOMPARE(summary.parentWidget(), board);
        summary.show();
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        QWidget* focus = summary.focusWidget() ? summary.focusWidget() : &summary;
        // A Return held down since the window before: its repeats and its release come here.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
        QApplication::sendEvent(focus, &held);
        QTest::keyRelease(focus, Qt::Key_Return);
        QVERIFY(!summary.IsUnloaded());
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(summary.IsUnloaded());

        FrmHelp help(board, FrmHelp::kAboutPage);
        QCOMPARE(help.parentWidget(), board);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(Name(help.txt_help), QString("Help text"));
        QAccessibleInterface* link = Access(help.lbl_url);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), help.lbl_url->text());
        QVERIFY(help.lbl_url->focusPolicy() & Qt::TabFocus);
        g.fake.urls.clear();
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(g.fake.urls.size(), size_t(1));
        QTest::keyClick(help.lbl_url, Qt::Key_Return);
        QCOMPARE(g.fake.urls.size(), size_t(2));
        // Return on "Rules" shows the rules; on "OK" it closes the window.
        help.btn_help[0]->setFocus();
        QTest::keyClick(help.btn_help[0], Qt::Key_Return);
        QVERIFY(!help.IsUnloaded() && help.lbl_url->isHidden());
        help.btn_help[4]->setFocus();
        QTest::keyClick(help.btn_help[4], Qt::Key_Return);
        QVERIFY(help.IsUnloaded());

        FrmStandings2 current(board, Game());
        QCOMPARE(Name(&current), QString("Current standings"));
    }

    // Opened while no deal can start, the File menu rests on the unavailable deal item (never on
    // Exit) and Return leaves the game running; once a deal can start the deal item is what
    // Return takes. F1 and Ctrl+Q sit beside the items.
    void fileMenuNeverFallsThroughToExit() {
        QVERIFY(!Sys().Ending());
        board->SetDealItem(board->mnu_deal->text(), false);
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board));
        QTest::keyClick(board, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(board->mnu_file->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(board->mnu_file->activeAction(), board->mnu_deal);
        QTest::keyClick(board->mnu_file, Qt::Key_Return);
        QVERIFY(!Sys().Ending());
        QTest::keyClick(board->mnu_file, Qt::Key_Escape);
        QTest::keyClick(board->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!board->mnu_file->isVisible());

        board->SetDealItem(board->mnu_deal->text(), true);
        QTest::keyClick(board, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(board->mnu_file->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(board->mnu_file->activeAction(), board->mnu_deal);
        QTest::keyClick(board->mnu_file, Qt::Key_Escape);
        QTest::keyClick(board->menuBar(), Qt::Key_Escape);
        QVERIFY(!Sys().Ending());
        QCOMPARE(board->mnu_rules->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(board->mnu_exit->shortcut(), QKeySequence("Ctrl+Q"));
    }

    // The sentences the results screens speak as they open, from the game state alone.
    void resultsSentences_data() {
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("expected");
        GameState s;
        s.RaceNumber = 1;
        s.HorsePos = {0, 3, 8, 2, 4};
        s.OddsMultiplier = {0, 1, 2, 3, 5};
        s.Players[1] = {3, 50, 500};
        s.Players[2] = {4, 10, 490};
        s.Players[3] = {2, 25, 550};
        s.Players[4] = {1, 25, 475};
        QTest::newRow("standings, player lost") << StandingsSentence(s)
                                                << "Diamonds won race 1 at 2 to 1; Computer 3 collects $50. "
                                                   "You lost $25; your bank is $475, fourth place.";
        GameState w = s;
        w.Players[4] = {2, 25, 550}, w.Players[3] = {1, 25, 475};
        w.PacemakerTaken = true, w.PacemakerSuit = 2;
        QTest::newRow("standings, player won and took the bonus")
            << StandingsSentence(w)
            << "Diamonds won race 1 at 2 to 1; you collect $50. You also took the $25 bonus. Your bank is "
               "$550, first place.";
        QTest::newRow("current standings")
            << CurrentStandingsSentence(s)
            << "After race 1, your bank is $475, fourth place; Computer 3 leads with $550.";
        GameState end = s;
        end.Players[1].Bank = 875, end.Players[4].Bank = 450;
        QTest::newRow("winner screen")
            << WinnerSentence(end) << "Computer 1 wins the game with $875. You finished fourth with $450.";
        end.Players[4].Bank = 875;
        QTest::newRow("shared win") << WinnerSentence(end)
                                    << "Computer 1 and you share the win with $875 each.";
        QTest::newRow("positions") << PositionsSentence(s) << "Spades 3, diamonds 8, clubs 2, hearts 4";
        QTest::newRow("summary row") << SummaryRowSentence(3, "Computer 1", "3-1", "$10")
                                     << "Clubs: Computer 1, 3 to 1, $10";
        QTest::newRow("bet pick") << BetPickSentence(2, "Even", 50)
                                  << "$50 on diamonds at even. Next is ready: press Return.";
    }
    void resultsSentences() {
        QFETCH(QString, spoken);
        QFETCH(QString, expected);
        QCOMPARE(spoken, expected);
    }

    // Each results screen carries its sentence as its description, which a screen reader
    // speaks as the window opens.
    void resultsScreensSpeakAsTheyOpen() {
        const GameState& s = Game();
        FrmStandings standings(board, s, 4);
        QCOMPARE(standings.accessibleDescription(), StandingsSentence(s));
        QVERIFY(standings.accessibleDescription().contains("your bank is", Qt::CaseInsensitive));
        FrmStandings2 current(board, s);
        QCOMPARE(current.accessibleDescription(), CurrentStandingsSentence(s));
        FrmWin win(board, s);
        QCOMPARE(win.accessibleDescription(), WinnerSentence(s));
    }

    // A held key presses one button: a second press with no release between does nothing,
    // whether or not the window system marks it as a repeat.
    void heldReturnPressesOnce() {
        table->driver.On<FrmSummary>([](FrmSummary&) {});
        std::array<SummaryRow, 5> rows;
        FrmSummary summary(board, 1, rows);
        summary.show();
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        // The press that closes one window, held down: the next window hears only unmarked
        // repeats and then the release.
        QWidget* focus = summary.focusWidget() ? summary.focusWidget() : &summary;
        QTest::keyPress(focus, Qt::Key_Return);
        QVERIFY(summary.IsUnloaded());
        FrmSummary third(board, 1, rows);
        third.show();
        QVERIFY(QTest::qWaitForWindowExposed(&third));
        QWidget* f3 = third.focusWidget() ? third.focusWidget() : &third;
        for (int i = 0; i < 5; ++i) // unmarked repeats of the key still held
            QTest::keyPress(f3, Qt::Key_Return);
        QVERIFY(!third.IsUnloaded());
        // X11 may send a repeat as an unmarked release and press at one time stamp.
        for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent pair(type, Qt::Key_Return, Qt::NoModifier, QString("\r"));
            pair.setTimestamp(5000);
            QApplication::sendEvent(f3, &pair);
        }
        QVERIFY(!third.IsUnloaded());
        QTest::keyRelease(f3, Qt::Key_Return);
        QVERIFY(!third.IsUnloaded());
        QTest::keyClick(f3, Qt::Key_Return);
        QVERIFY(third.IsUnloaded());
    }

    // The focus ring: the race button and the link gain a yellow ring with black edges when
    // they take the focus, from a click as from the program, and lose it with the focus.
    void focusRingMarksTheFocusedControl() {
        QWidget* table = board->centralWidget();
        board->img_clickhere->show();
        board->btn_race->setEnabled(true);
        for (QWidget* control :
             {static_cast<QWidget*>(board->btn_race), static_cast<QWidget*>(board->img_clickhere)}) {
            table->setFocus();
            QCoreApplication::processEvents();
            const QImage before = table->grab().toImage();
            control->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            QCOMPARE(FocusRing::Target(), control);
            const QImage after = table->grab().toImage();
            const QRect g = control->geometry();
            const QPoint yellow(g.left() - 2, g.center().y()), black(g.left() - 3, g.center().y());
            QVERIFY(before.pixelColor(yellow) != after.pixelColor(yellow));
            QCOMPARE(after.pixelColor(yellow), QColor(255, 221, 0));
            QCOMPARE(after.pixelColor(black), QColor(Qt::black));
            table->setFocus();
            QCoreApplication::processEvents();
            QCOMPARE(table->grab().toImage().pixelColor(yellow), before.pixelColor(yellow));
        }
        board->btn_race->setEnabled(false);
    }

    // Return passes the splash, as a click on its spot does.
    void returnPassesTheSplash() {
        QPointer<FrmSplash> splash = new FrmSplash();
        connect(splash, &FrmSplash::Played, board, &QWidget::show);
        board->hide();
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(Access(splash->Image1)->role(), QAccessible::Button);
        QTest::keyClick(splash, Qt::Key_Return);
        QVERIFY(splash.isNull() || splash->IsUnloaded());
        QVERIFY(board->isVisible());
        delete splash;
    }
};

QUARLOW_TEST_MAIN(TestAccess)
#include "test_access.moc"
