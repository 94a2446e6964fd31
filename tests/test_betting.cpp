// The bet screen, the computer bets and the race summary, and the deal that runs through them.
#include "GameFixture.h"
#include "TestMain.h"

#include "core/Chances.h"
#include "core/GameRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

namespace {

// Logs the order of reseeds and draws.
struct RecordingPlatform : FakePlatform {
    QStringList log;
    float Random() override {
        log << QStringLiteral("draw");
        return FakePlatform::Random();
    }
    void Reseed() override {
        log << QStringLiteral("reseed");
        FakePlatform::Reseed();
    }
};

// A 6 x 3 red GIF.
const QByteArray kGif =
    QByteArray::fromHex("47494638396106000300f00000ff000000000021f90400000000002c000000000600"
                        "0300000204848f7905003b");

bool Shows(const PictureBox* box, const QPixmap& p) {
    return box->Picture().cacheKey() == p.cacheKey();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every horse has exactly one bettor, and the summary's texts match the players' records.
void CheckSummaryRows(const GameState& g, const std::array<QString, 5>& player,
                      const std::array<QString, 5>& bet) {
    std::set<QString> names;
    for (int h = 1; h <= 4; ++h) {
        int p = 0;
        for (int i = 1; i <= kPlayers; ++i)
            if (g.Players[i].Horse == h) {
                QCOMPARE(p, 0);
                p = i;
            }
        QVERIFY(p != 0);
        QCOMPARE(player[h], PlayerName(p));
        QCOMPARE(bet[h], Dollars(g.Players[p].Bet));
        names.insert(player[h]);
    }
    QCOMPARE(names.size(), std::size_t(4));
}

// A track with five spades: it must be dealt again.
std::vector<int> RedealTrack() {
    return {CardOf(1, 2), CardOf(1, 3), CardOf(1, 4), CardOf(1, 5), CardOf(1, 6), CardOf(2, 2), CardOf(3, 2)};
}

} // namespace

class TestBetting : public QObject {
    Q_OBJECT
    RecordingPlatform fake;
    Platform* previous = nullptr;
    QTemporaryDir dir;

    // Clicks or keys on the bet screen: "h2" horse box 2, "a3" amount button 3, "k1" key 1.
    static void Act(FrmBet& b, const QString& steps) {
        for (const QString& s : steps.split(' ', Qt::SkipEmptyParts)) {
            const int n = s.mid(1).toInt();
            if (s[0] == 'h')
                ClickOn(b.chk_bet[n]);
            else if (s[0] == 'a')
                ClickOn(b.chk_amount[n]);
            else
                QTest::keyClick(&b, s[1].toLatin1());
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        previous = InstallPlatform(&fake);
    }
    void cleanupTestCase() { InstallPlatform(previous); }

    void init() {
        fake.script.clear();
        fake.generator.seed(12345);
        fake.log.clear();
        fake.folder = dir.path();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path() + "/SOUND");
    }

    void betScreenStates_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("horse");
        QTest::addColumn<int>("amount");
        QTest::newRow("opening") << "" << 0 << 0;
        QTest::newRow("horse") << "h2" << 2 << 0;
        QTest::newRow("checked box again") << "h2 h2" << 2 << 0;
        QTest::newRow("horse then amount") << "h3 a1" << 3 << 1;
        QTest::newRow("same amount twice") << "h3 a1 a1" << 3 << 1;
        QTest::newRow("change amount") << "h1 a4 a2" << 1 << 2;
        QTest::newRow("horse 2, $50, horse 4") << "h2 a3 h4" << 4 << 3;
        QTest::newRow("change horse before amount") << "h2 h4 a4" << 4 << 4;
        QTest::newRow("amount key before horse") << "k1" << 0 << 0;
        QTest::newRow("keys") << "kd k3 kh" << 4 << 3;
    }
    // The whole visible state of the bet screen, and the choice it holds, after the steps.
    void betScreenStates() {
        QFETCH(QString, steps);
        QFETCH(int, horse);
        QFETCH(int, amount);
        const std::array<QString, 5> odds{QString(), "1 to 1", "2 to 1", "3 to 1", "5 to 1"};
        FrmBet b(nullptr, odds);
        b.show();
        QCOMPARE(b.btn_OK->text(), QStringLiteral("Next "));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(b.lbl_odds[i]->text(), odds[i]);
        Act(b, steps);
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(Shows(b.chk_bet[i], i == horse ? b.img_checked : b.img_unchecked));
            QCOMPARE(b.chk_amount[i]->isVisible(), horse != 0);
            QVERIFY(Shows(b.chk_amount[i], i == amount ? b.img_on[i] : b.img_off[i]));
        }
        QCOMPARE(b.btn_OK->isEnabled(), amount != 0);
        QCOMPARE(b.Choice().horse, horse);
        QCOMPARE(b.Choice().amount, amount);
        // "Next " closes the screen only with a horse and an amount chosen.
        ClickOn(b.btn_OK);
        QCOMPARE(b.IsUnloaded(), amount != 0);
    }

    // With chances, the screen gains its chance labels and note, and nothing else changes: every
    // widget of the plain screen is there in the same order, place, size, text and visibility,
    // and no addition covers one. The plain screen has none of the additions.
    void betScreenWithChances() {
        const std::array<QString, 5> odds{QString(), "3-1", "Even", "3-1", "5-1"};
        const RaceChances chances = ChancesFor({0, 2, 0, 2, 3});
        FrmBet plain(nullptr, odds);
        FrmBet shown(nullptr, odds, &chances);
        const auto widgets = [](const FrmBet& b) {
            QList<QWidget*> list;
            for (QObject* o : b.children())
                if (auto* w = qobject_cast<QWidget*>(o)) list << w;
            return list;
        };
        const auto text = [](const QWidget* w) {
            if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
            if (auto* p = qobject_cast<const QPushButton*>(w)) return p->text();
            return QString();
        };
        const QList<QWidget*> before = widgets(plain);
        const QList<QWidget*> after = widgets(shown);
        QVERIFY(!plain.lbl_win_header && !plain.lbl_return_header && !plain.lbl_chances_note);
        QVERIFY(std::all_of(plain.lbl_win.begin(), plain.lbl_win.end(), [](QLabel* l) { return !l; }));
        QCOMPARE(after.size(), before.size() + 11);
        QCOMPARE(shown.size(), plain.size());
        for (const auto steps : {"", "h2 a1"}) {
            plain.show();
            shown.show();
            Act(plain, QString::fromLatin1(steps));
            Act(shown, QString::fromLatin1(steps));
            for (int k = 0; k < before.size(); ++k) {
                QCOMPARE(after[k]->metaObject()->className(), before[k]->metaObject()->className());
                QCOMPARE(after[k]->geometry(), before[k]->geometry());
                QCOMPARE(text(after[k]), text(before[k]));
                QCOMPARE(after[k]->accessibleName(), before[k]->accessibleName());
                QCOMPARE(after[k]->isVisible(), before[k]->isVisible());
            }
            for (int k = before.size(); k < after.size(); ++k) {
                QVERIFY(after[k]->isVisible());
                QVERIFY(shown.rect().contains(after[k]->geometry()));
                for (QWidget* w : before)
                    QVERIFY2(!after[k]->geometry().intersects(w->geometry()), qPrintable(text(after[k])));
            }
        }

        // Until an amount is picked the return leaves the bonus out; then it counts it at that
        // amount: a $10 bet on diamonds gains $1.04 a dollar, $9.48 of it from the bonus.
        FrmBet b(nullptr, odds, &chances);
        b.show();
        QCOMPARE(b.lbl_win[2]->text(), QStringLiteral("54.6%"));
        QCOMPARE(b.lbl_win[4]->text(), QStringLiteral("8.0%"));
        QCOMPARE(b.lbl_return[2]->text(), QStringLiteral("+9\u00a2"));
        QCOMPARE(b.lbl_return[4]->text(), QStringLiteral("\u221252\u00a2"));
        QCOMPARE(b.lbl_win[2]->accessibleName(),
                 QStringLiteral("Diamonds: 54.6 percent to win, plus 9 cents per dollar"));
        QCOMPARE(b.lbl_return[4]->accessibleName(), QStringLiteral("Hearts: minus 52 cents per dollar"));
        QVERIFY(b.lbl_chances_note->text().contains(QStringLiteral("without the $25 bonus")));
        Act(b, QStringLiteral("h1 a1"));
        QCOMPARE(b.lbl_return[2]->text(), QStringLiteral("+$1.04"));
        QCOMPARE(b.lbl_win[2]->accessibleName(),
                 QStringLiteral("Diamonds: 54.6 percent to win, plus 104 cents per dollar"));
        QVERIFY(b.lbl_chances_note->text().contains(QStringLiteral("with the $25 bonus on a $10 bet")));
        Act(b, QStringLiteral("a4"));
        QCOMPARE(b.lbl_return[2]->text(), QStringLiteral("+19\u00a2"));
        QVERIFY(b.lbl_chances_note->text().contains(QStringLiteral("$100 bet")));
    }

    // One reseed, then players (3 draws), amounts (4), horses (3). The draws put halves on
    // the even position and never truncate (2.8 -> 3), so a different order or rounding shows.
    void computerBetsScriptedDraws() {
        GameState g;
        RecordBet(g, 2, 50);
        g.Players[1].Bank = 111;
        g.Players[2].Bank = 222;
        g.Players[3].Bank = 333;
        fake.script = {0.9f, 0.0f, 0.3f, 0.5f, 0.75f, 0.5f, 0.1f, 0.25f, 0.5f, 0.7f};
        const ComputerChoices c = PlaceComputerBets(g, FreeHorses(g));
        QCOMPARE(fake.log.join(' '), QStringLiteral("reseed") + QStringLiteral(" draw").repeated(10));
        QVERIFY(fake.script.empty());
        // Players 3, 2, 1; amounts 25, 100, 10, (50); horses 3, 1, 4.
        const struct { int player, horse, amount; } expected[] = {{3, 3, 25}, {2, 1, 100}, {1, 4, 10}};
        const auto bettors = BettorsByHorse(g);
        for (int k = 1; k <= 3; ++k) {
            const auto& e = expected[k - 1];
            QCOMPARE(c.player[k], e.player);
            QCOMPARE(c.horse[k], e.horse);
            QCOMPARE(g.Players[e.player].Horse, e.horse);
            QCOMPARE(g.Players[e.player].Bet, e.amount);
            QCOMPARE(bettors[e.horse], e.player);
            QCOMPARE(g.Players[e.player].Bank, 111 * e.player);
        }
        QCOMPARE(g.Players[kHuman].Horse, 2);
        QCOMPARE(g.Players[kHuman].Bet, 50);
        QCOMPARE(bettors[2], kHuman);
    }

    void computerBetsTakeTheOtherHorses_data() {
        QTest::addColumn<int>("horse");
        for (int h = 1; h <= 4; ++h)
            QTest::addRow("human on %d", h) << h;
    }
    void computerBetsTakeTheOtherHorses() {
        QFETCH(int, horse);
        GameState g;
        RecordBet(g, horse, 100);
        std::set<int> leftOut;
        for (int call = 0; call < 200; ++call) {
            PlaceComputerBets(g, FreeHorses(g));
            std::set<int> horses{horse}, amounts;
            for (int p = 1; p <= 3; ++p) {
                horses.insert(g.Players[p].Horse);
                amounts.insert(g.Players[p].Bet);
            }
            QCOMPARE(horses, (std::set<int>{1, 2, 3, 4}));
            QCOMPARE(amounts.size(), std::size_t(3));
            for (int a : {10, 25, 50, 100})
                if (!amounts.count(a)) leftOut.insert(a);
            QCOMPARE(g.Players[kHuman].Horse, horse);
            QCOMPARE(g.Players[kHuman].Bet, 100);
        }
        // Any of the four amounts can be the one no computer bets.
        QCOMPARE(leftOut.size(), std::size_t(4));
    }

    // The rounded draw makes the first computer player 2 half of the time, 1 and 3 a quarter.
    void firstComputerDistribution() {
        const int calls = 4000;
        int first[4] = {};
        GameState g;
        for (int k = 0; k < calls; ++k)
            ++first[PlaceComputerBets(g, {1, 3, 4}).player[1]];
        QVERIFY2(std::abs(first[1] / double(calls) - 0.25) < 0.04, qPrintable(QString::number(first[1])));
        QVERIFY2(std::abs(first[2] / double(calls) - 0.50) < 0.04, qPrintable(QString::number(first[2])));
        QVERIFY2(std::abs(first[3] / double(calls) - 0.25) < 0.04, qPrintable(QString::number(first[3])));
    }

    // The summary shows the rows it is given under the header of its race; only that race's
    // header exists, so any other file name would leave the header empty.
    void summaryShowsItsRowsUnderItsRaceHeader_data() {
        QTest::addColumn<int>("race");
        for (int r = 1; r <= 5; ++r)
            QTest::addRow("race %d", r) << r;
    }
    void summaryShowsItsRowsUnderItsRaceHeader() {
        QFETCH(int, race);
        WriteFile(QStringLiteral("%1/SOUND/%2.gif").arg(dir.path()).arg(race), kGif);
        std::array<SummaryRow, 5> rows;
        for (int h = 1; h <= 4; ++h)
            rows[h] = {PlayerName(5 - h), QStringLiteral("%1 to 1").arg(h), Dollars(10 * h)};
        FrmSummary s(nullptr, race, rows);
        QCOMPARE(s.img_header->Picture().size(), QSize(6, 3));
        QCOMPARE(s.img_header->geometry(), QRect(39, 39, 282, 35));
        for (int h = 1; h <= 4; ++h) {
            QCOMPARE(s.lbl_player[h]->text(), rows[h].player);
            QCOMPARE(s.lbl_odds[h]->text(), rows[h].odds);
            QCOMPARE(s.lbl_bet[h]->text(), rows[h].bet);
        }
    }

    // A deal from the board: the odds, the bet and the computer bets meet on the summary, and
    // its OK arms the race button with the deal item left disabled. A header that cannot be
    // shown leaves it empty and changes nothing else.
    void dealBetSummary_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("horse");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("bet with header") << "h3 a4" << 3 << 4 << kGif;
        QTest::newRow("horse changed after amount, header missing") << "h2 a3 h4" << 4 << 3 << QByteArray();
        QTest::newRow("header unreadable") << "h1 a1" << 1 << 1 << QByteArray("GIF89a, but not really");
    }
    void dealBetSummary() {
        QFETCH(QString, steps);
        QFETCH(int, horse);
        QFETCH(int, amount);
        QFETCH(QByteArray, header);
        if (!header.isEmpty()) WriteFile(dir.path() + "/SOUND/1.gif", header);
        std::array<QString, 5> betOdds, player, odds, bet;
        bool dealEnabledWhileBetting = true;
        bool raceArmedBeforeOK = true;
        bool headerShown = header.isEmpty();
        GameTable table;
        BoardGame game;
        FrmBoard* board = &game.board;
        table.driver.On<FrmBet>([&](FrmBet& b) {
            dealEnabledWhileBetting = board->mnu_deal->isEnabled();
            for (int h = 1; h <= 4; ++h)
                betOdds[h] = b.lbl_odds[h]->text();
            Act(b, steps);
            ClickOn(b.btn_OK);
        });
        table.driver.On<FrmSummary>([&](FrmSummary& s) {
            for (int h = 1; h <= 4; ++h) {
                player[h] = s.lbl_player[h]->text();
                odds[h] = s.lbl_odds[h]->text();
                bet[h] = s.lbl_bet[h]->text();
            }
            headerShown = !s.img_header->Picture().isNull();
            raceArmedBeforeOK = board->btn_race->isEnabled();
            ClickOn(s.btn_OK);
        });
        table.Deal(fake, *board, PlainTrack());
        QCOMPARE(table.driver.shown, 2);
        const GameState& state = game.State();
        QVERIFY(!dealEnabledWhileBetting);
        QCOMPARE(headerShown, header == kGif);
        QVERIFY(!raceArmedBeforeOK);
        const SuitCounts counts = CountTrack(state);
        for (int h = 1; h <= 4; ++h) {
            QCOMPARE(betOdds[h], QString::fromLatin1(OddsFor(counts[h]).text));
            QCOMPARE(odds[h], betOdds[h]);
        }
        QCOMPARE(state.Players[kHuman].Horse, horse);
        QCOMPARE(state.Players[kHuman].Bet, kBetAmounts[amount]);
        QCOMPARE(player[horse], QStringLiteral("Player 1"));
        QCOMPARE(bet[horse], Dollars(kBetAmounts[amount]));
        CheckSummaryRows(state, player, bet);
        QVERIFY(board->btn_race->isEnabled());
        QVERIFY(Shows(board->btn_race, board->img_button[1]));
        QVERIFY(!board->mnu_deal->isEnabled());
    }

    // The summary heads the race being dealt: the next after those finished, whatever tracks
    // had to be dealt again before it.
    void summaryHeadsTheRaceDealt() {
        WriteFile(dir.path() + "/SOUND/2.gif", kGif);
        GameTable table;
        BoardGame game;
        FrmBoard& board = game.board;
        std::vector<std::pair<int, bool>> summaries; // races finished and header shown, per summary
        table.driver.On<FrmSummary>([&](FrmSummary& s) {
            summaries.push_back({game.State().RaceNumber, !s.img_header->Picture().isNull()});
            ClickOn(s.btn_OK);
        });
        table.Deal(fake, board, RedealTrack());
        QVERIFY(summaries.empty());
        table.Deal(fake, board, PlainTrack());
        board.btn_race_MouseUp(); // the standings after the race enable the deal item again
        QVERIFY(game.State().RaceOver);
        table.Deal(fake, board, RedealTrack());
        table.Deal(fake, board, PlainTrack());
        QCOMPARE(summaries, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    }
};

QUARLOW_TEST_MAIN(TestBetting)
#include "kit/PictureBox.h"
#include "test_betting.moc"
