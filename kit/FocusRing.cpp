/*
 * Keeps one ring widget around whatever control has the keyboard focus. Install connects the
 * application's focus changes to Follow, which moves the ring into the focused control's parent
 * and watches that control's events, so that Place can resize the ring or hide it. Only child
 * controls that take Tab focus get the ring; any other focus hides it.
 */
#include "kit/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {
// A guarded pointer: if the ring's parent deletes it, this turns null and Follow creates a new
// ring.
QPointer<FocusRing> ring;

bool Marked(const QWidget* w) {
    return w && !w->isWindow() && w->parentWidget() && (w->focusPolicy() & Qt::TabFocus);
}
} // namespace

void FocusRing::Install() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { Follow(now); });
}

QWidget* FocusRing::Target() {
    return ring && ring->isVisible() ? ring->target_.data() : nullptr;
}

FocusRing::FocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void FocusRing::Follow(QWidget* now) {
    // Stops watching the previous control, so that only the current one moves the ring.
    if (ring && ring->target_) ring->target_->removeEventFilter(ring);
    if (!Marked(now)) {
        if (ring) ring->hide();
        return;
    }
    // One ring, moved into the parent of the control that has the focus and stacked on top.
    if (!ring) {
        ring = new FocusRing(now->parentWidget());
    } else if (ring->parentWidget() != now->parentWidget()) {
        ring->setParent(now->parentWidget());
    }
    ring->target_ = now;
    now->installEventFilter(ring); // follows the control when it moves, hides or resizes
    ring->Place();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* e) {
    if (watched == target_) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Place();
            break;
        default:
            break;
        }
    }
    // Returns false so the control still handles every event itself.
    return false;
}

void FocusRing::Place() {
    if (!target_ || !target_->isVisible() || !target_->hasFocus()) {
        hide();
        return;
    }
    // With kMargin 3, a 100 x 20 control at (10, 10) gets a ring at (7, 7), 106 x 26.
    setGeometry(target_->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    // Keeps the ring above sibling controls.
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // Black, yellow twice, black: from the outside in.
    p.setPen(Qt::NoPen);
    const QColor colours[kMargin + 1] = {Qt::black, QColor(255, 221, 0), QColor(255, 221, 0), Qt::black};
    // Draws four bands, each one pixel thick, from the outermost inward, each as four one-pixel
    // edges.
    for (int i = 0; i <= kMargin; ++i) {
        const QRect band = r.adjusted(i, i, -i, -i);
        p.setBrush(colours[i]);
        p.drawRect(QRect(band.left(), band.top(), band.width(), 1));
        p.drawRect(QRect(band.left(), band.bottom(), band.width(), 1));
        p.drawRect(QRect(band.left(), band.top(), 1, band.height()));
        p.drawRect(QRect(band.right(), band.top(), 1, band.height()));
    }
}
