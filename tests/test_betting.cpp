// The bet screen, the computer bets and the race summary, and the deal that runs through them.
#include "DialogDriver.h"
#include "FakePlatform.h"

#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/frm_board.h"
#include "board/frm_redeal.h"
#include "core/GameRules.h"

#include <QAction>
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

const int kAmount[5] = {0, 10, 25, 50, 100};

bool Shows(const PictureBox* box, const QPixmap& p) {
    return box->Picture().cacheKey() == p.cacheKey();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestBetting : public QObject {
    Q_OBJECT
    RecordingPlatform fake;
    Platform* previous = nullptr;
    QTemporaryDir dir;

    static FrmBet& OpenBet() {
        FrmBet& b = frm_bet();
        b.show();
        return b;
    }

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

    // The whole visible state of the bet screen for a chosen horse and amount (0 = none yet).
    static void CheckState(FrmBet& b, int horse, int amount) {
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(Shows(b.chk_bet[i], i == horse ? b.img_checked : b.img_unchecked));
            QCOMPARE(b.chk_amount[i]->isVisible(), horse != 0);
            QVERIFY(Shows(b.chk_amount[i], i == amount ? b.img_on[i] : b.img_off[i]));
        }
        QCOMPARE(b.btn_OK->isEnabled(), amount != 0);
        QCOMPARE(Players[kHuman].Horse, horse);
        QCOMPARE(Players[kHuman].Bet, kAmount[amount]);
        if (horse && amount) {
            QCOMPARE(frm_summary->lbl_player[horse]->text(), QStringLiteral("Player 1"));
            QCOMPARE(frm_summary->lbl_bet[horse]->text(), Dollars(kAmount[amount]));
        } else if (horse) {
            QVERIFY(frm_summary->lbl_player[horse]->text() != QStringLiteral("Player 1"));
        }
    }

    // Every horse has exactly one bettor, and the texts match the players' records.
    static void CheckSummaryRows(const std::array<QString, 5>& player, const std::array<QString, 5>& bet) {
        std::set<QString> names;
        for (int h = 1; h <= 4; ++h) {
            int p = 0;
            for (int i = 1; i <= kPlayers; ++i)
                if (Players[i].Horse == h) {
                    QCOMPARE(p, 0);
                    p = i;
                }
            QVERIFY(p != 0);
            QCOMPARE(player[h], PlayerName(p));
            QCOMPARE(bet[h], Dollars(Players[p].Bet));
            names.insert(player[h]);
        }
        QCOMPARE(names.size(), std::size_t(4));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        previous = InstallPlatform(&fake);
    }
    void cleanupTestCase() { InstallPlatform(previous); }

    void init() {
        ResetProgramState();
        fake.script.clear();
        fake.generator.seed(12345);
        fake.log.clear();
        fake.folder = dir.path();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path() + "/SOUND");
    }
    void cleanup() {
        if (auto* b = frm_bet.IfLoaded()) b->Unload();
        if (auto* s = frm_summary.IfLoaded()) s->Unload();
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
    void betScreenStates() {
        QFETCH(QString, steps);
        QFETCH(int, horse);
        QFETCH(int, amount);
        frm_board->SetDealEnabled(true);
        FrmBet& b = OpenBet();
        QVERIFY(!frm_board->mnu_deal->isEnabled());
        QCOMPARE(b.btn_OK->text(), QStringLiteral("Next "));
        Act(b, steps);
        CheckState(b, horse, amount);
    }

    // Horse 2, $50, then horse 4, through the modal dialog and its mouse clicks, up to "Next ".
    void nextAfterChangingHorse() {
        DialogDriver driver;
        driver.On<FrmBet>([](FrmBet& b) {
            ClickOn(b.chk_bet[2]);
            ClickOn(b.chk_amount[3]);
            ClickOn(b.chk_bet[4]);
            ClickOn(b.btn_OK);
        });
        frm_bet->ShowModal();
        QCOMPARE(driver.shown, 1);
        QVERIFY(!frm_bet.Loaded());
        QCOMPARE(Players[kHuman].Horse, 4);
        QCOMPARE(Players[kHuman].Bet, 50);
        std::array<QString, 5> player, bet;
        for (int h = 1; h <= 4; ++h) {
            player[h] = frm_summary->lbl_player[h]->text();
            bet[h] = frm_summary->lbl_bet[h]->text();
        }
        QCOMPARE(player[4], QStringLiteral("Player 1"));
        QCOMPARE(bet[4], QStringLiteral("$50"));
        QVERIFY(player[2].startsWith(QStringLiteral("Computer ")));
        CheckSummaryRows(player, bet);
    }

    // One reseed, then players (3 draws), amounts (4), horses (3). The draws put halves on
    // the even position and never truncate (2.8 -> 3), so a different order or rounding shows.
    void computerBetsScriptedDraws() {
        FrmBet& b = OpenBet();
        Act(b, "h2 a3");
        Players[1].Bank = 111;
        Players[2].Bank = 222;
        Players[3].Bank = 333;
        fake.log.clear();
        fake.script = {0.9f, 0.0f, 0.3f, 0.5f, 0.75f, 0.5f, 0.1f, 0.25f, 0.5f, 0.7f};
        b.ComputerBets();
        QCOMPARE(fake.log.join(' '), QStringLiteral("reseed") + QStringLiteral(" draw").repeated(10));
        QVERIFY(fake.script.empty());
        // Players 3, 2, 1; amounts 25, 100, 10, (50); horses 3, 1, 4.
        const struct { int player, horse, amount; } expected[] = {{3, 3, 25}, {2, 1, 100}, {1, 4, 10}};
        for (const auto& e : expected) {
            QCOMPARE(Players[e.player].Horse, e.horse);
            QCOMPARE(Players[e.player].Bet, e.amount);
            QCOMPARE(frm_summary->lbl_player[e.horse]->text(), PlayerName(e.player));
            QCOMPARE(frm_summary->lbl_bet[e.horse]->text(), Dollars(e.amount));
            QCOMPARE(Players[e.player].Bank, 111 * e.player);
        }
        QCOMPARE(Players[kHuman].Horse, 2);
        QCOMPARE(Players[kHuman].Bet, 50);
        QCOMPARE(frm_summary->lbl_player[2]->text(), QStringLiteral("Player 1"));
        QCOMPARE(frm_summary->lbl_bet[2]->text(), QStringLiteral("$50"));
    }

    void computerBetsTakeTheOtherHorses_data() {
        QTest::addColumn<int>("horse");
        for (int h = 1; h <= 4; ++h)
            QTest::addRow("human on %d", h) << h;
    }
    void computerBetsTakeTheOtherHorses() {
        QFETCH(int, horse);
        FrmBet& b = OpenBet();
        Act(b, QStringLiteral("h%1 a4").arg(horse));
        std::set<int> leftOut;
        for (int call = 0; call < 200; ++call) {
            b.ComputerBets();
            std::set<int> horses{horse}, amounts;
            for (int p = 1; p <= 3; ++p) {
                horses.insert(Players[p].Horse);
                amounts.insert(Players[p].Bet);
            }
            QCOMPARE(horses, (std::set<int>{1, 2, 3, 4}));
            QCOMPARE(amounts.size(), std::size_t(3));
            for (int a : {10, 25, 50, 100})
                if (!amounts.count(a)) leftOut.insert(a);
            std::array<QString, 5> player, bet;
            for (int h = 1; h <= 4; ++h) {
                player[h] = frm_summary->lbl_player[h]->text();
                bet[h] = frm_summary->lbl_bet[h]->text();
            }
            CheckSummaryRows(player, bet);
            QCOMPARE(Players[kHuman].Horse, horse);
            QCOMPARE(Players[kHuman].Bet, 100);
        }
        // Any of the four amounts can be the one no computer bets.
        QCOMPARE(leftOut.size(), std::size_t(4));
    }

    // The rounded draw makes the first computer player 2 half of the time, 1 and 3 a quarter.
    void firstComputerDistribution() {
        const int calls = 4000;
        int first[4] = {};
        for (int k = 0; k < calls; ++k)
            ++first[PlaceComputerBets({1, 3, 4}).player[1]];
        QVERIFY2(std::abs(first[1] / double(calls) - 0.25) < 0.04, qPrintable(QString::number(first[1])));
        QVERIFY2(std::abs(first[2] / double(calls) - 0.50) < 0.04, qPrintable(QString::number(first[2])));
        QVERIFY2(std::abs(first[3] / double(calls) - 0.25) < 0.04, qPrintable(QString::number(first[3])));
    }

    // Only the header of this race exists; any other file name leaves the header empty.
    void summaryCountsRacesAndLoadsTheirHeader_data() {
        QTest::addColumn<int>("race");
        for (int r = 1; r <= 5; ++r)
            QTest::addRow("race %d", r) << r;
    }
    void summaryCountsRacesAndLoadsTheirHeader() {
        QFETCH(int, race);
        RaceCount = Integer(race - 1);
        WriteFile(QStringLiteral("%1/SOUND/%2.gif").arg(dir.path()).arg(race), kGif);
        FrmSummary& s = frm_summary();
        QCOMPARE(RaceCount, race);
        QCOMPARE(s.img_header->Picture().size(), QSize(6, 3));
        QCOMPARE(s.img_header->geometry(), QRect(39, 39, 282, 35));
    }

    // A header that cannot be shown leaves it empty; the summary opens and its OK arms the race.
    void summaryWithoutHeader_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("unreadable") << QByteArray("GIF89a, but not really");
    }
    void summaryWithoutHeader() {
        QFETCH(QByteArray, file);
        if (!file.isEmpty()) WriteFile(dir.path() + "/SOUND/1.gif", file);
        frm_board->btn_race->setEnabled(false);
        frm_board->btn_race->SetPicture(frm_board->img_button[0]);
        bool raceArmedWhileOpen = true;
        bool headerShown = true;
        DialogDriver driver;
        driver.On<FrmSummary>([&](FrmSummary& s) {
            headerShown = !s.img_header->Picture().isNull();
            raceArmedWhileOpen = frm_board->btn_race->isEnabled();
            ClickOn(s.btn_OK);
        });
        frm_summary->ShowModal();
        QCOMPARE(driver.shown, 1);
        QCOMPARE(RaceCount, 1);
        QVERIFY(!headerShown);
        QVERIFY(!raceArmedWhileOpen);
        QVERIFY(!frm_summary.Loaded());
        QVERIFY(frm_board->btn_race->isEnabled());
        QVERIFY(Shows(frm_board->btn_race, frm_board->img_button[1]));
    }

    // A deal from the board: the odds, the bet and the computer bets meet on the summary, and
    // the race button is armed with the deal menu item left disabled.
    void dealBetSummary() {
        WriteFile(dir.path() + "/SOUND/1.gif", kGif);
        std::array<QString, 5> betOdds, player, odds, bet;
        bool dealEnabledWhileBetting = true;
        bool raceArmedBeforeOK = true;
        bool headerShown = false;
        DialogDriver driver;
        driver.On<FrmRedeal>([](FrmRedeal& r) { ClickOn(r.btn_OK); });
        driver.On<FrmBet>([&](FrmBet& b) {
            dealEnabledWhileBetting = frm_board->mnu_deal->isEnabled();
            for (int h = 1; h <= 4; ++h)
                betOdds[h] = b.lbl_odds[h]->text();
            Act(b, "h3 a4");
            ClickOn(b.btn_OK);
        });
        driver.On<FrmSummary>([&](FrmSummary& s) {
            for (int h = 1; h <= 4; ++h) {
                player[h] = s.lbl_player[h]->text();
                odds[h] = s.lbl_odds[h]->text();
                bet[h] = s.lbl_bet[h]->text();
            }
            headerShown = !s.img_header->Picture().isNull();
            raceArmedBeforeOK = frm_board->btn_race->isEnabled();
            ClickOn(s.btn_OK);
        });
        frm_board->btn_race->setEnabled(false);
        for (int tries = 0; tries < 20 && RaceCount == 0; ++tries) {
            frm_board->SetDealEnabled(true);
            frm_board->mnu_deal_Click();
        }
        QCOMPARE(RaceCount, 1);
        QVERIFY(!dealEnabledWhileBetting);
        QVERIFY(headerShown);
        QVERIFY(!raceArmedBeforeOK);
        for (int h = 1; h <= 4; ++h) {
            QCOMPARE(odds[h], betOdds[h]);
            int count = 0;
            while (count < 4 && OddsFor(count).multiplier != OddsMultiplier[h])
                ++count;
            QCOMPARE(odds[h], QString::fromLatin1(OddsFor(count).text));
        }
        QCOMPARE(player[3], QStringLiteral("Player 1"));
        QCOMPARE(bet[3], QStringLiteral("$100"));
        CheckSummaryRows(player, bet);
        QVERIFY(frm_board->btn_race->isEnabled());
        QVERIFY(Shows(frm_board->btn_race, frm_board->img_button[1]));
        QVERIFY(!frm_board->mnu_deal->isEnabled());
    }
};

QTEST_MAIN(TestBetting)
#include "test_betting.moc"
