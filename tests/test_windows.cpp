// The game's windows as the window system meets them: the help window's missing icon, Escape
// and close requests on the dialogs, a board window destroyed by another program, and the
// board closed while a dialog is open (last: ending the program ends every later event loop).
#include "GameFixture.h"
#include "TestMain.h"
#include "help/frm_help.h"
#include "kit/WindowPlacement.h"
#include "platform/WindowWatch.h"
#include "standings/frm_standings2.h"

#include <QWindow>
#include <memory>

#ifdef QUARLOW_XCB
#include <xcb/xcb.h>
#endif

namespace {
std::unique_ptr<GameDialog> MakeDialog(const QString& kind, BoardGame& game) {
    FrmBoard& board = game.board;
    const GameState& g = game.State();
    if (kind == "bet") return std::make_unique<FrmBet>(&board, std::array<QString, 5>{});
    if (kind == "redeal") return std::make_unique<FrmRedeal>(&board, 1);
    if (kind == "summary") return std::make_unique<FrmSummary>(&board, 1, std::array<SummaryRow, 5>{});
    if (kind == "standings") return std::make_unique<FrmStandings>(&board, g, 1);
    if (kind == "current standings") return std::make_unique<FrmStandings2>(&board, g);
    if (kind == "winner") return std::make_unique<FrmWin>(&board, g);
    return nullptr;
}
} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    // Where a frame stands on screens large and small; `keep` is in frame coordinates.
    void placement_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("keep");
        QTest::addColumn<QPoint>("origin");
        const QRect vga(0, 0, 640, 480);
        QTest::newRow("fits: centred")
            << QRect(0, 0, 1280, 1024) << QSize(443, 386) << QRect() << QPoint(418, 319);
        QTest::newRow("fits below a panel")
            << QRect(0, 24, 1280, 1000) << QSize(100, 100) << QRect(0, 0, 100, 100) << QPoint(590, 474);
        QTest::newRow("too tall, nothing to keep: top at the top")
            << vga << QSize(577, 580) << QRect() << QPoint(31, 0);
        QTest::newRow("too tall, bottom row kept")
            << vga << QSize(577, 580) << QRect(0, 480, 577, 100) << QPoint(31, -100);
        QTest::newRow("too tall, kept part already on screen")
            << vga << QSize(577, 580) << QRect(0, 20, 100, 30) << QPoint(31, 0);
        QTest::newRow("kept part taller than the screen: its top shown")
            << vga << QSize(577, 700) << QRect(0, 100, 10, 500) << QPoint(31, -100);
        QTest::newRow("splash at 3x on 1920 x 1080: the spot kept")
            << QRect(0, 0, 1920, 1080) << QSize(1329, 1146) << QRect(1137, 984, 177, 153) << QPoint(295, -57);
        QTest::newRow("too wide, beside a panel")
            << QRect(100, 0, 640, 480) << QSize(800, 300) << QRect(700, 0, 100, 20) << QPoint(-60, 90);
    }
    void placement() {
        QFETCH(QRect, area);
        QFETCH(QSize, outer);
        QFETCH(QRect, keep);
        QFETCH(QPoint, origin);
        QCOMPARE(PlaceFrame(area, outer, keep), origin);
        if (keep.isValid() && keep.height() <= area.height() && keep.width() <= area.width())
            QVERIFY(area.contains(keep.translated(origin)));
    }

    void helpWindowHasNoIcon() {
        FakePlatformGuard g;
        BoardGame game;
        FrmBoard& board = game.board;
        QVERIFY(!board.windowIcon().isNull());
        DialogDriver driver;
        QImage icon;
        driver.On<FrmHelp>([&](FrmHelp& h) {
            icon = h.windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            h.windowHandle() ? h.windowHandle()->close() : h.close();
        });
        board.mnu_rules->trigger();
        QCOMPARE(driver.shown, 1);
        // Not inherited from the board: an icon of its own, with nothing to see in it.
        QVERIFY(!icon.isNull());
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
    }

    // Escape, and a close request through the dialog's window: a dialog whose one answer is
    // "OK" takes it; the bet screen, which has no answer without a bet, stays.
    void dialogsAnswerEscapeAndClose_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("closes");
        for (const char* kind : {"redeal", "summary", "standings", "current standings", "winner", "bet"}) {
            const bool okOnly = QByteArray(kind) != "bet";
            QTest::addRow("%s, Escape", kind) << QString::fromLatin1(kind) << true << okOnly;
            QTest::addRow("%s, close request", kind) << QString::fromLatin1(kind) << false << okOnly;
        }
    }
    void dialogsAnswerEscapeAndClose() {
        QFETCH(QString, kind);
        QFETCH(bool, escape);
        QFETCH(bool, closes);
        FakePlatformGuard g;
        BoardGame game;
        std::unique_ptr<GameDialog> dialog = MakeDialog(kind, game);
        QVERIFY(dialog);
        DialogDriver driver;
        bool closed = false, stillShown = false;
        driver.On<GameDialog>([&](GameDialog& d) {
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.windowHandle()->close(); // as the window system asks, through the native window
            closed = d.IsUnloaded();
            stillShown = d.isVisible();
            d.Unload(); // so that a failed case cannot leave the dialog waiting
        });
        dialog->ShowModal();
        QCOMPARE(driver.shown, 1);
        QCOMPARE(closed, closes);
        QCOMPARE(stillShown, !closes);
        QVERIFY(!Sys().Ending());
    }

    // Another program destroying a watched window ends the program; news of any other window,
    // or of a window Qt has already replaced, does not.
    void destroyedWindowEndsTheProgram() {
#ifndef QUARLOW_XCB
        QSKIP("built without xcb");
#else
        int ends = 0;
        WindowWatch watch([&] { ++ends; });
        auto watched = std::make_unique<QWidget>(), gone = std::make_unique<QWidget>();
        QWidget other;
        watch.Watch(watched.get());
        watch.Watch(gone.get());
        for (QWidget* w : {watched.get(), gone.get(), &other}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QVERIFY(w->internalWinId() != 0);
        }
        auto destroyed = [&](WId window) {
            xcb_destroy_notify_event_t e{};
            e.response_type = XCB_DESTROY_NOTIFY;
            e.event = e.window = xcb_window_t(window);
            QVERIFY(!watch.nativeEventFilter("xcb_generic_event_t", &e, nullptr));
            QCoreApplication::processEvents();
        };
        destroyed(other.internalWinId());
        // A window the game deleted itself: the news of its end arrives after it is gone.
        const WId old = gone->internalWinId();
        gone.reset();
        destroyed(old);
        QCOMPARE(ends, 0);
        destroyed(watched->internalWinId());
        QCOMPARE(ends, 1);
#endif
    }

    // The board closed from the window system while the bet screen is open: the program ends
    // as File > Exit does, the bet screen closes and no further dialog opens.
    void boardClosedUnderADialogEndsTheProgram() {
        FakePlatformGuard g;
        GameTable table;
        BoardGame game;
        FrmBoard& board = game.board;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QPointer<FrmBet> bet;
        bool summary = false;
        table.driver.On<FrmSummary>([&](FrmSummary& s) {
            summary = true;
            ClickOn(s.btn_OK);
        });
        table.driver.On<FrmBet>([&](FrmBet& b) {
            bet = &b;
            QVERIFY(QGuiApplication::modalWindow() == b.windowHandle());
            board.windowHandle()->close();
            if (!Sys().Ending()) table.AnswerBet(b); // so that a failed case goes on
        });
        table.Deal(g.fake, board, PlainTrack());
        QVERIFY(bet.isNull() || !bet->isVisible());
        QVERIFY(Sys().Ending());
        QVERIFY(g.fake.soundStops >= 1);
        QVERIFY(!summary);
    }
};

QUARLOW_TEST_MAIN(TestWindows)
#include "test_windows.moc"
