// The floor for a race's processor time: the least a Qt Widgets program does to show what a race
// shows. A window of the board's size with its menu bar and 45 card boxes, each painting itself
// whole from a picture drawn ahead at the screen's scale; 22 cards turned 0.72 s apart, each
// repainting the turned card and, 0.36 s later, the two cells of a move. No sound, no game and
// nothing for screen readers. tools/bench_race.sh runs it beside the game.
// Prints the processor time of all its threads from the first card to the last.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QColor kTable(0, 128, 0);
constexpr int kCards = 22;
constexpr int kStepMs = 360;

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double ClockSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

class Box : public QWidget {
public:
    Box(QWidget* parent, QRect r) : QWidget(parent) {
        setGeometry(r);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Show(const QPixmap& p) {
        picture_ = p;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kTable);
        p.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
};

QPixmap Card(const QColor& ink, qreal dpr) {
    QPixmap pix(QSize(60, 83) * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, 59, 82), 4, 4);
    p.setBrush(ink);
    p.drawEllipse(QPointF(30, 41.5), 12, 16);
    return pix;
}

} // namespace

int main(int argc, char** argv) {
    // Qt's own event loop, as the game runs it.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Race floor"));
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    auto* table = new QWidget(&window);
    table->setFixedSize(575, 530);
    table->setAutoFillBackground(true);
    QPalette pal = table->palette();
    pal.setColor(QPalette::Window, kTable);
    table->setPalette(pal);
    window.setCentralWidget(table);

    const qreal dpr = window.devicePixelRatioF();
    const QPixmap blank = Card(kTable.darker(110), dpr), horse = Card(Qt::black, dpr);
    std::vector<QPixmap> faces;
    for (int n = 0; n < kCards; ++n)
        faces.push_back(Card(QColor::fromHsv(n * 16, 200, 200), dpr));
    std::vector<Box*> lane;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 9; ++i) {
            auto* cell = new Box(table, {4 + 62 * i, 88 + 85 * s, 60, 83});
            cell->Show(i == 0 ? horse : blank);
            lane.push_back(cell);
        }
    for (int k = 0; k < 7; ++k)
        (new Box(table, {71 + 62 * k, 3, 60, 83}))->Show(faces[k]);
    (new Box(table, {71, 440, 65, 88}))->Show(blank);
    auto* dealt = new Box(table, {137, 440, 60, 83});
    window.show();

    int step = 0;
    int at[4] = {0, 0, 0, 0};
    double cpu0 = 0, clock0 = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (step == 0) cpu0 = ProcessSeconds(), clock0 = ClockSeconds();
        const int card = step / 2, suit = card % 4;
        if (step == 2 * kCards) {
            const double cpu = ProcessSeconds() - cpu0, span = ClockSeconds() - clock0;
            std::printf("%.0f %.0f\n", span * 1e6, cpu * 1e6);
            app.quit();
            return;
        }
        if (step % 2 == 0) {
            dealt->Show(faces[card]);
        } else {
            lane[suit * 9 + at[suit]]->Show(blank);
            at[suit] = std::min(at[suit] + 1, 8);
            lane[suit * 9 + at[suit]]->Show(horse);
        }
        ++step;
    });
    // The race starts once the window has been shown and painted.
    QTimer::singleShot(1000, &timer, [&] { timer.start(kStepMs); });
    return app.exec();
}
