// The statistics dialog: the values it shows and reads out, its keys, and a reset that is only
// reported after the player has said yes to a question whose default is no.
#include "DialogDriver.h"
#include "FakePlatform.h"
#include "TestMain.h"
#include "standings/frm_stats.h"

#include <QMessageBox>
#include <QtTest>

namespace {
Statistics Played() {
    Statistics s;
    RecordRaceResult(s, true, true, 500);
    RecordRaceResult(s, true, false, 20);
    RecordRaceResult(s, false, true, 0);
    RecordGameEnd(s, 1250, true);
    RecordGameEnd(s, 180, false);
    RecordGameEnd(s, 700, true);
    return s;
}

QStringList Texts(const FrmStats& d) {
    QStringList texts;
    for (const QLabel* l : d.lbl_row)
        texts << l->text();
    return texts;
}
} // namespace

class TestStats : public QObject {
    Q_OBJECT

private slots:
    void showsEveryValueAsAPhrase() {
        FakePlatformGuard g;
        FrmStats d(nullptr, Played());
        const QStringList expected = {"Games finished: 3",
                                      "Games won: 2",
                                      "Best final bank: $1250",
                                      "Average final bank: $710",
                                      "Races won by your horse: 2",
                                      "Pacemaker bonuses taken: 2",
                                      "Biggest single payoff: $500",
                                      "Current winning streak: 1 game",
                                      "Longest winning streak: 1 game"};
        QCOMPARE(Texts(d), expected);
        QCOMPARE(d.windowTitle(), QStringLiteral("Statistics"));
        // One sentence holds every row, for readers that announce only a dialog's description.
        QCOMPARE(d.accessibleDescription(), expected.join(QStringLiteral(", ")) + QLatin1Char('.'));
        for (const QLabel* l : d.lbl_row) {
            QVERIFY(l->text().split(QLatin1Char(' ')).size() >= 3);
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
            QVERIFY(l->geometry().bottom() < d.btn_OK->geometry().top());
        }
    }

    void beforeAnyGameNoBankIsClaimed() {
        FakePlatformGuard g;
        Statistics s;
        s.racesWon = 1; // races count before a game is finished
        FrmStats d(nullptr, s);
        const QStringList texts = Texts(d);
        QCOMPARE(texts[2], QStringLiteral("Best final bank: none yet"));
        QCOMPARE(texts[3], QStringLiteral("Average final bank: none yet"));
        QCOMPARE(texts[4], QStringLiteral("Races won by your horse: 1"));
        QCOMPARE(texts[7], QStringLiteral("Current winning streak: 0 games"));
    }

    // OK closes without a reset from the keyboard: Return (OK is the default) and Escape.
    void keysCloseWithoutReset_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void keysCloseWithoutReset() {
        QFETCH(int, key);
        FakePlatformGuard g;
        DialogDriver driver;
        bool questioned = false;
        driver.On<QMessageBox>([&](QMessageBox& box) {
            questioned = true;
            box.done(QMessageBox::No);
        });
        driver.On<FrmStats>([&](FrmStats& d) {
            QCOMPARE(d.focusWidget(), d.btn_OK);
            QTest::keyClick(d.focusWidget(), Qt::Key(key));
        });
        FrmStats d(nullptr, Played());
        QTimer::singleShot(10000, &d, [&] { d.Unload(); }); // a failed step never hangs the run
        d.ShowModal();
        QCOMPARE(driver.shown, 1);
        QVERIFY(d.IsUnloaded());
        QVERIFY(!questioned);
        QVERIFY(!d.ResetWanted());
    }

    // Reset asks first; only a yes closes the dialog with a reset to report. Any other answer
    // leaves the dialog open with OK to press, and nothing to reset.
    void resetAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reset");
        QTest::newRow("Yes clicked") << "yes" << true;
        QTest::newRow("No clicked") << "no" << false;
        QTest::newRow("Return takes the default, no") << "return" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("Y from the keyboard") << "y" << true;
    }
    void resetAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(bool, reset);
        FakePlatformGuard g;
        DialogDriver driver;
        int questions = 0;
        bool defaultIsNo = false;
        QString question;
        driver.On<QMessageBox>([&](QMessageBox& box) {
            ++questions;
            defaultIsNo = box.defaultButton() == box.button(QMessageBox::No);
            question = box.text();
            QTimer::singleShot(10000, &box, [&box] { box.done(QMessageBox::No); }); // never hangs
            QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
            if (answer == "yes") ClickOn(box.button(QMessageBox::Yes));
            if (answer == "no") ClickOn(box.button(QMessageBox::No));
            if (answer == "return") QTest::keyClick(target, Qt::Key_Return);
            if (answer == "escape") QTest::keyClick(target, Qt::Key_Escape);
            if (answer == "y") QTest::keyClick(target, Qt::Key_Y);
        });
        bool openAfterAnswer = false;
        driver.On<FrmStats>([&](FrmStats& d) {
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QCOMPARE(d.focusWidget(), d.btn_Reset);
            QTest::keyClick(d.btn_Reset, Qt::Key_Space); // returns once the question is answered
            openAfterAnswer = !d.IsUnloaded();
            if (openAfterAnswer) {
                QVERIFY(!d.ResetWanted());
                QCOMPARE(d.focusWidget(), d.btn_OK);
                QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            }
        });
        FrmStats d(nullptr, Played());
        QTimer::singleShot(10000, &d, [&] { d.Unload(); });
        d.ShowModal();
        QCOMPARE(questions, 1);
        QVERIFY(defaultIsNo);
        QVERIFY2(question.contains(QStringLiteral("Reset all statistics")), qPrintable(question));
        QVERIFY(d.IsUnloaded());
        QCOMPARE(openAfterAnswer, !reset);
        QCOMPARE(d.ResetWanted(), reset);
    }
};

QUARLOW_TEST_MAIN(TestStats)
#include "test_stats.moc"
