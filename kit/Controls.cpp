#include "kit/Controls.h"

#include "core/Module1.h"
#include "core/Platform.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

PictureBox::PictureBox(QWidget* parent, QRect geometry) : QWidget(parent) {
    if (!geometry.isNull()) setGeometry(geometry);
}

void PictureBox::SetPicture(const QPixmap& p) {
    picture_ = p;
    update();
}

void PictureBox::SetFramed(bool on) {
    if (framed_ == on) return;
    framed_ = on;
    update();
}

void PictureBox::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) {
        if (stretch_) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(rect(), picture_);
        } else {
            const QSize s = picture_.deviceIndependentSize().toSize();
            p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, picture_);
        }
    }
    if (framed_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    down_ = true;
    emit pressed(e->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    const bool inside = rect().contains(e->position().toPoint());
    const bool wasDown = down_;
    down_ = false;
    emit released(e->button(), inside);
    if (wasDown && inside) emit clicked();
}

QFont GameFont(qreal pointSize, bool bold) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text, Qt::Alignment align,
                  const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(align);
    l->setFont(font);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QPushButton* MakeButton(QWidget* parent, QRect geometry, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    b->setFont(GameFont(8.25, false));
    return b;
}

QPixmap LoadHeaderPicture(int n) {
    QByteArray bytes;
    Sys().ReadFile(GameFile(QStringLiteral("\\sound\\%1.gif").arg(n)), bytes);
    return QPixmap::fromImage(LoadGamePicture(bytes));
}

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

qreal ArtRatio(const QWidget* w) {
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

GameDialog::GameDialog(QWidget* owner, const QString& title)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(title);
    setFixedSize(kDialogSize);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void GameDialog::SetBackground(const QPixmap& p) {
    background_ = p;
    update();
}

void GameDialog::ShowModal() {
    if (unloaded_ || Sys().Ending()) return;
    exec();
}

void GameDialog::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    done(QDialog::Accepted);
    hide();
}

void GameDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!background_.isNull()) p.drawPixmap(0, 0, background_);
}

void GameDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!activated_) {
        activated_ = true;
        // After the dialog is on screen and its modal loop is running, as a window that has
        // just become active would see it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!unloaded_) Form_Activate();
            },
            Qt::QueuedConnection);
    }
}

void GameDialog::SetCloseAnswer(QPushButton* button) {
    closeAnswer_ = button;
}

void GameDialog::closeEvent(QCloseEvent* e) {
    // No close box, but the window system can still ask (a key, a taskbar): a dialog whose one
    // answer is "OK" answers that; any other stays until one of its own buttons closes it.
    if (!unloaded_ && closeAnswer_ && closeAnswer_->isEnabled()) closeAnswer_->click();
    if (!unloaded_) e->ignore();
}

// Escape.
void GameDialog::reject() {
    if (!unloaded_ && closeAnswer_ && closeAnswer_->isEnabled()) closeAnswer_->click();
}
