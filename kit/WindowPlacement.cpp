#include "kit/WindowPlacement.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {
// The top left corner of a window frame of `outer` size centred in `area`, never above or to
// the left of it: a window bigger than the screen keeps its title bar and menu bar reachable.
QPoint CentredFrameOrigin(const QRect& area, QSize outer) {
    return {area.left() + std::max(0, (area.width() - outer.width()) / 2),
            area.top() + std::max(0, (area.height() - outer.height()) / 2)};
}

QRect ScreenArea(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// Keeps re-centring a window that has just been shown until the window manager has framed it
// and the frame stands centred: the frame's size is known only some time after the window is
// mapped, and the manager may still move it after that. Gives up after a few seconds, as on a
// display without a window manager, where no frame ever comes.
class FrameCentrer : public QObject {
public:
    explicit FrameCentrer(QWidget* w) : QObject(w), w_(w) {
        clock_.start();
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &FrameCentrer::Check);
        timer_.start();
        QTimer::singleShot(0, this, &FrameCentrer::Check); // where the frame is known at once
    }

private:
    void Check() {
        QWindow* h = w_->windowHandle();
        if (clock_.elapsed() > 3000 || !w_->isVisible() || !h) {
            deleteLater();
            timer_.stop();
            return;
        }
        const QMargins m = h->frameMargins();
        if (m.isNull()) return; // not framed yet
        const QRect area = ScreenArea(w_);
        if (area.isEmpty()) return;
        const QPoint client = CentredFrameOrigin(area, w_->size().grownBy(m)) + QPoint(m.left(), m.top());
        if (w_->geometry().topLeft() != client) {
            w_->setGeometry(QRect(client, w_->size()));
            settled_ = 0;
        } else if (++settled_ >= 3) {
            deleteLater();
            timer_.stop();
        }
    }
    QWidget* w_;
    QTimer timer_;
    QElapsedTimer clock_;
    int settled_ = 0;
};
} // namespace

void CentreOnScreen(QWidget* w) {
    const QRect area = ScreenArea(w);
    if (area.isEmpty()) return;
    // Before the window is shown its frame is unknown: the client area stands in for it.
    const QWindow* h = w->windowHandle();
    const QMargins m = h && w->isVisible() ? h->frameMargins() : QMargins();
    const QPoint origin = CentredFrameOrigin(area, w->size().grownBy(m));
    if (w->isVisible())
        w->setGeometry(QRect(origin + QPoint(m.left(), m.top()), w->size()));
    else
        w->move(origin); // a window's position before it is shown is that of its frame
}

void CentreWhenFramed(QWidget* w) {
    new FrameCentrer(w);
}
