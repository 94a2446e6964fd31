#include "kit/WindowPlacement.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {
int PlaceOnAxis(int start, int length, int outer, int keepStart, int keepEnd) {
    if (outer <= length) return start + (length - outer) / 2;
    if (keepEnd <= length) return start;
    return std::max(start + length - keepEnd, start - keepStart);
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
    FrameCentrer(QWidget* w, const QRect& keep) : QObject(w), w_(w), keep_(keep) {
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
        const QPoint client = PlaceFrame(area, w_->size().grownBy(m), keep_.translated(m.left(), m.top())) +
                              QPoint(m.left(), m.top());
        if (w_->geometry().topLeft() != client) {
            w_->setGeometry(QRect(client, w_->size()));
            settled_ = 0;
        } else if (++settled_ >= 3) {
            deleteLater();
            timer_.stop();
        }
    }
    QWidget* w_;
    QRect keep_;
    QTimer timer_;
    QElapsedTimer clock_;
    int settled_ = 0;
};
} // namespace

QPoint PlaceFrame(const QRect& area, QSize outer, const QRect& keep) {
    const QRect k = keep.isValid() ? keep : QRect();
    return {PlaceOnAxis(area.left(), area.width(), outer.width(), k.left(), k.left() + k.width()),
            PlaceOnAxis(area.top(), area.height(), outer.height(), k.top(), k.top() + k.height())};
}

void CentreOnScreen(QWidget* w, const QRect& keep) {
    const QRect area = ScreenArea(w);
    if (area.isEmpty()) return;
    // Before the window is shown its frame is unknown: the client area stands in for it.
    const QWindow* h = w->windowHandle();
    const QMargins m = h && w->isVisible() ? h->frameMargins() : QMargins();
    const QPoint origin = PlaceFrame(area, w->size().grownBy(m), keep.translated(m.left(), m.top()));
    if (w->isVisible())
        w->setGeometry(QRect(origin + QPoint(m.left(), m.top()), w->size()));
    else
        w->move(origin); // a window's position before it is shown is that of its frame
}

void CentreWhenFramed(QWidget* w, const QRect& keep) {
    new FrameCentrer(w, keep);
}
