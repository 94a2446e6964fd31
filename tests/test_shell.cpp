// The application shell in-process: the display check at start-up, the splash and its spot,
// closing the splash, and the help window's pages, buttons, page files and link.
#include "DialogDriver.h"
#include "FakePlatform.h"
#include "GameFixture.h"
#include "TestMain.h"
#include "assets/art/Art.h"
#include "core/GameFiles.h"
#include "help/frm_help.h"
#include "shell/frm_splash.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <memory>

namespace {
const QString kLargeFonts = QStringLiteral(
    "Your video display is set to LARGE FONTS. This application requires a setting of Small Fonts. Right "
    "click on your desktop, select PROPERTIES,then SETTINGS. Change Fonts from Large to Small, then click on "
    "the APPLY button.");

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
    std::unique_ptr<FakePlatformGuard> g;
    std::unique_ptr<QTemporaryDir> pages;
    QPointer<FrmSplash> splash_; // the splash of the running test, as main creates it

    // A new splash, as main creates it; cleanup deletes it if it is still there.
    FrmSplash& NewSplash() {
        splash_ = new FrmSplash();
        return *splash_;
    }
    // Runs the deletions the windows have asked for, as the event loop would.
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    FakePlatform& Fake() { return g->fake; }
    QString Page(const QString& name) { return pages->filePath(name); }

    // Opens the help window on `page` through the board's menu item and runs `check` inside it;
    // "OK" is always clicked afterwards, so a failed check cannot leave the window waiting.
    void RunHelp(int page, const std::function<void(FrmHelp&)>& check) {
        BoardGame game;
        FrmBoard& board = game.board;
        DialogDriver driver;
        driver.On<FrmHelp>([&](FrmHelp& h) {
            QCOMPARE(h.parentWidget(), &board);
            QVERIFY(h.isModal());
            check(h);
            ClickOn(h.btn_help[4]);
        });
        (page == FrmHelp::kAboutPage ? board.mnu_about : board.mnu_rules)->trigger();
        QCOMPARE(driver.shown, 1);
    }

private slots:
    void init() {
        g = std::make_unique<FakePlatformGuard>();
        pages = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        delete splash_;
        g.reset();
        pages.reset();
    }

    void displayCheck_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("t");
        QTest::newRow("116") << 116.0 << 12;
        QTest::newRow("120 (large fonts)") << 120.0 << 12;
        QTest::newRow("125") << 125.0 << 12;
        QTest::newRow("96 (small fonts)") << 96.0 << 15;
        QTest::newRow("115") << 115.0 << 13;
        QTest::newRow("126") << 126.0 << 11;
        QTest::newRow("144") << 144.0 << 10;
    }
    void displayCheck() {
        QFETCH(double, dpi);
        QFETCH(int, t);
        QCOMPARE(DisplayCheckValue(dpi), t);

        Fake().dpiX = dpi;
        FrmSplash& splash = NewSplash();
        QVERIFY(!splash.isVisible());
        if (t == 12) {
            QCOMPARE(Fake().messages, QStringList{kLargeFonts});
            QVERIFY(!splash.Started());
            QVERIFY(splash.IsUnloaded());
            QVERIFY(Fake().sounds.empty());
        } else {
            QVERIFY(Fake().messages.isEmpty());
            QVERIFY(splash.Started());
            QVERIFY(!splash.IsUnloaded());
        }
    }

    void splashShowsArtworkAndPlaysItsSound() {
        FrmSplash& splash = NewSplash();
        QVERIFY(splash.Started());
        Fake().sounds.clear();
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QFile wav(GameFile(QStringLiteral("\\SOUND\\8STRBEL.WAV")));
        QVERIFY(wav.open(QIODevice::ReadOnly));
        QCOMPARE(Fake().sounds.size(), size_t(1));
        QCOMPARE(Fake().sounds[0], wav.readAll());

        // Centred on the screen, with the artwork from the client area's top left corner.
        const QRect screen = splash.screen()->geometry();
        QCOMPARE(splash.frameGeometry().center().x(), screen.center().x());
        QVERIFY(qAbs(splash.frameGeometry().center().y() - screen.center().y()) <= 1);
        const QImage shot = splash.grab().toImage();
        const QImage art = Art::Splash(1).toImage();
        QCOMPARE(shot.pixel(220, 180), art.pixel(220, 180));
        QCOMPARE(shot.pixel(10, 350), art.pixel(10, 350));

        QCOMPARE(splash.Image1->cursor().shape(), Art::LinkCursor().shape());
        QVERIFY(splash.cursor().shape() != Art::LinkCursor().shape());
    }

    // Clicks at the edges of the spot and just outside it: only the spot opens the board.
    void splashSpot_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left of the spot") << QPoint(377, 330) << false;
        QTest::newRow("above the spot") << QPoint(400, 308) << false;
        QTest::newRow("middle of the artwork") << QPoint(220, 180) << false;
        QTest::newRow("spot's top left") << QPoint(378, 309) << true;
        QTest::newRow("spot's bottom right") << QPoint(436, 359) << true;
        QTest::newRow("right of the spot") << QPoint(437, 330) << false;
        QTest::newRow("below the spot") << QPoint(400, 360) << false;
    }
    void splashSpot() {
        QFETCH(QPoint, at);
        QFETCH(bool, opens);
        QPointer<FrmSplash> splash = &NewSplash();
        QSignalSpy played(splash.data(), &FrmSplash::Played);
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        // Through the window, so that the click lands on whatever control lies under it.
        QTest::mouseClick(splash->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(played.count(), opens ? 1 : 0);
        // A splash that opened the board is gone for good (it may already be deleted).
        QCOMPARE(!splash || splash->IsUnloaded(), opens);
        QCOMPARE(splash && splash->isVisible(), !opens);
        RunDeferredDeletes();
        QCOMPARE(splash.isNull(), opens);
        QVERIFY(!Sys().Ending());
    }

    void helpPages_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("about");
        QTest::newRow("Rules menu") << int(FrmHelp::kRulesPage)
                                    << QStringLiteral("Rules\nCaf\u00e9 \u20ac\u201cok\u201d \u0081\n\nEnd")
                                    << false;
        QTest::newRow("About menu") << int(FrmHelp::kAboutPage) << QStringLiteral("About us") << true;
    }
    // The page that the menu item names, each button's page, the page re-read at every showing,
    // Windows-1252 text with its line breaks, and "OK" holding the focus.
    void helpPages() {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(bool, about);
        Fake().folder = pages->path();
        WriteFile(Page("rules.txt"), "Rules\r\nCaf\xe9 \x80\x93ok\x94 \x81\r\n\r\nEnd");
        WriteFile(Page("brindt.txt"), "About us");
        const QString rulesText = QStringLiteral("Rules\nCaf\u00e9 \u20ac\u201cok\u201d \u0081\n\nEnd");

        RunHelp(page, [&](FrmHelp& h) {
            QCOMPARE(h.windowTitle(), QStringLiteral("Quarlow - Help"));
            QCOMPARE(h.focusWidget(), h.btn_help[4]);
            QCOMPARE(h.txt_help->toPlainText(), text);
            QCOMPARE(h.img_help2->isVisible(), !about);
            QCOMPARE(h.img_logo->isVisible(), about);
            QCOMPARE(h.lbl_url->isVisible(), about);

            ClickOn(h.btn_help[about ? 0 : 5]);
            QCOMPARE(h.txt_help->toPlainText(), about ? rulesText : QStringLiteral("About us"));
            QCOMPARE(h.img_help2->isVisible(), about);
            QCOMPARE(h.img_logo->isVisible(), !about);
            QCOMPARE(h.lbl_url->isVisible(), !about);

            // An edited page shows its new text at its next showing.
            WriteFile(Page(about ? "brindt.txt" : "rules.txt"), "Edited");
            ClickOn(h.btn_help[about ? 5 : 0]);
            QCOMPARE(h.txt_help->toPlainText(), QStringLiteral("Edited"));
            QCOMPARE(h.img_logo->isVisible(), about);
            ClickOn(h.btn_help[about ? 0 : 5]);
        });
        // The menu item opens its own page again, whichever page was showing when it closed.
        RunHelp(page, [&](FrmHelp& h) {
            QCOMPARE(h.txt_help->toPlainText(), QStringLiteral("Edited"));
            QCOMPARE(h.img_logo->isVisible(), about);
        });
    }

    // A page of the longest size in one line, with no space to break it at, shows whole, broken
    // into lines the text box lays out at once; one byte more shows nothing.
    void helpPageAtTheLimit() {
        Fake().folder = pages->path();
        WriteFile(Page("rules.txt"), QByteArray(kMaxHelpFileBytes, 'x'));
        WriteFile(Page("brindt.txt"), QByteArray(kMaxHelpFileBytes + 1, 'x'));
        RunHelp(FrmHelp::kRulesPage, [&](FrmHelp& h) {
            const QTextDocument* text = h.txt_help->document();
            QCOMPARE(text->characterCount() - text->blockCount(), kMaxHelpFileBytes);
            for (QTextBlock b = text->begin(); b.isValid(); b = b.next())
                QVERIFY(b.length() - 1 <= kMaxHelpLineLength);
            ClickOn(h.btn_help[5]);
            QVERIFY(h.txt_help->toPlainText().isEmpty());
        });
    }

    void helpTextIsReadOnlyAndStartsAtTheTop() {
        Fake().folder = pages->path();
        QByteArray longPage;
        for (int i = 1; i <= 300; ++i)
            longPage += "Line " + QByteArray::number(i) + "\r\n";
        WriteFile(Page("rules.txt"), longPage);
        RunHelp(FrmHelp::kRulesPage, [&](FrmHelp& h) {
            QScrollBar* bar = h.txt_help->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), 0);
            const QString before = h.txt_help->toPlainText();
            h.txt_help->setFocus();
            QTest::keyClicks(h.txt_help, "typed");
            QTest::keyClick(h.txt_help, Qt::Key_Delete);
            QTest::keyClick(h.txt_help, Qt::Key_Return);
            QCOMPARE(h.txt_help->toPlainText(), before);

            bar->setValue(bar->maximum());
            ClickOn(h.btn_help[0]);
            QCOMPARE(bar->value(), 0);
        });
    }

    // The about page after a rules page with text: whatever the file holds replaces it, and
    // reading never creates the file.
    void helpPageFiles_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");
        QByteArray binary;
        for (int b = 0; b < 256; ++b)
            binary += char(b);
        QByteArray large;
        const QByteArray line = QByteArray(78, 'x') + "\r\n";
        while (large.size() + line.size() <= kMaxHelpFileBytes)
            large += line;
        QTest::newRow("missing") << false << QByteArray() << 0;
        QTest::newRow("empty") << true << QByteArray() << 0;
        QTest::newRow("binary") << true << binary << 256;
        QTest::newRow("nearly 1 MB") << true << large << int(large.size() / 80 * 79);
    }
    void helpPageFiles() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        Fake().folder = pages->path();
        WriteFile(Page("rules.txt"), "Some rules");
        if (exists) WriteFile(Page("brindt.txt"), bytes);
        RunHelp(FrmHelp::kRulesPage, [&](FrmHelp& h) {
            QCOMPARE(h.txt_help->toPlainText(), QStringLiteral("Some rules"));
            ClickOn(h.btn_help[5]);
            QCOMPARE(h.txt_help->toPlainText().size(), length);
            QVERIFY(h.img_logo->isVisible());
        });
        QCOMPARE(QFileInfo::exists(Page("brindt.txt")), exists);
    }

    void helpLink_data() {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("browser opens") << true << QStringList();
        QTest::newRow("no handler") << false << QStringList{QStringLiteral("oops, unable to link you there")};
    }
    void helpLink() {
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        Fake().openUrlResult = opens;
        RunHelp(FrmHelp::kAboutPage, [&](FrmHelp& h) {
            QCOMPARE(h.lbl_url->cursor().shape(), Art::LinkCursor().shape());
            QCOMPARE(h.lbl_url->text(), QUrl(QString::fromLatin1(kWebAddress)).host());
            QTest::mouseClick(h.lbl_url, Qt::LeftButton, {}, h.lbl_url->rect().center());
            QCOMPARE(Fake().urls.size(), size_t(1));
            QCOMPARE(Fake().urls[0], QUrl(QString::fromLatin1(kWebAddress)));
            QCOMPARE(Fake().urls[0].scheme(), QStringLiteral("https"));
            QCOMPARE(Fake().messages, messages);
            QVERIFY(h.isVisible());
        });
    }

    // Closing the splash through the window system ends the program: the event loop that main
    // runs returns, and the hidden board is never shown.
    void closingTheSplashEndsTheProgram() {
        QPointer<FrmSplash> splash = &NewSplash();
        QSignalSpy played(splash.data(), &FrmSplash::Played);
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QTimer::singleShot(0, splash, [splash] { splash->close(); });
        // Only a guard against a hang; the test never waits this long when it passes.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(20000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(Sys().Ending());
        QCOMPARE(played.count(), 0);
        RunDeferredDeletes();
        QVERIFY(splash.isNull());
    }
};

QUARLOW_TEST_MAIN(TestShell)
#include "test_shell.moc"
