/*
 * Draws a picture box and turns mouse and key input into pressed, released and clicked signals.
 * The mouse, the keyboard and Press all share the down_ flag and emit the same order: pressed,
 * released, then clicked. SetControl decides whether keys can press the box at all, and setters
 * that change what is drawn repaint.
 */
#include "kit/PictureBox.h"

#include "kit/KeyboardAndAccess.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent, QRect geometry) : QWidget(parent) {
    if (!geometry.isNull()) setGeometry(geometry);
}

void PictureBox::SetDrawn(bool on) {
    if (drawn_ == on) return;
    drawn_ = on;
    update();
}

void PictureBox::SetControl(QAccessible::Role role) {
    role_ = role;
    // Only Button, CheckBox and Link put the box in the Tab chain; Graphic or any other role takes
    // it out.
    setFocusPolicy(IsControlRole(role) ? Qt::TabFocus : Qt::NoFocus);
}

void PictureBox::SetSpokenName(const QString& name) {
    if (accessibleName() == name) return;
    setAccessibleName(name);
}

void PictureBox::SetChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    // Only the checked flag is marked as changed, so a screen reader hears of the check mark
    // alone.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PictureBox::Press() {
    // A disabled or hidden box ignores Press; otherwise it emits the same sequence as a left click
    // released inside.
    if (!isEnabled() || !isVisible()) return;
    down_ = true;
    emit pressed(Qt::LeftButton);
    down_ = false;
    emit released(Qt::LeftButton, true);
    emit clicked();
}

bool PictureBox::IsPressKey(const QKeyEvent* e) const {
    // Any modifier but the keypad's rejects the key, so Shift+Space goes on to QWidget, while
    // keypad Enter still presses.
    if (!IsControlRole(role_) || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // Return is the dialog's own key beside a check box; it presses buttons and links.
    return e->key() == Qt::Key_Space || (IsReturnKey(e->key()) && role_ != QAccessible::CheckBox);
}

void PictureBox::keyPressEvent(QKeyEvent* e) {
    if (!IsPressKey(e)) return QWidget::keyPressEvent(e);
    // Only the first pressing key starts a press, and repeats never do; with Space held, a Return
    // press just repaints.
    if (!e->isAutoRepeat() && keyDown_ == 0) {
        keyDown_ = e->key();
        down_ = true;
        emit pressed(Qt::LeftButton);
    }
    update();
}

void PictureBox::keyReleaseEvent(QKeyEvent* e) {
    // Only the release of the key stored in keyDown_ ends the press; other pressing keys are
    // swallowed here.
    if (e->isAutoRepeat() || e->key() != keyDown_ || keyDown_ == 0) {
        if (IsPressKey(e)) return; // a release whose press this box never saw
        return QWidget::keyReleaseEvent(e);
    }
    keyDown_ = 0;
    down_ = false;
    emit released(Qt::LeftButton, true);
    emit clicked();
}

void PictureBox::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* e) {
    // A key press in progress is dropped, as a mouse press is when the window goes away.
    keyDown_ = 0;
    QWidget::focusOutEvent(e);
    update();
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

void PictureBox::SetBackdrop(const QColor& colour) {
    backdrop_ = colour;
    // Only a fully opaque colour lets Qt skip painting what lies beneath the box.
    setAttribute(Qt::WA_OpaquePaintEvent, colour.isValid() && colour.alpha() == 255);
    update();
}

void PictureBox::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!drawn_ && !backdrop_.isValid()) return;
    QPainter p(this);
    if (backdrop_.isValid()) p.fillRect(rect(), backdrop_);
    if (!drawn_) return;
    if (!picture_.isNull()) {
        if (stretch_) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(rect(), picture_);
        } else {
            // Centred by device-independent size: a 200×100 pixmap at ratio 2 fills 100×50, drawn
            // at (10,5) in a 120×60 box.
            const QSize s = picture_.deviceIndependentSize().toSize();
            p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, picture_);
        }
    }
    if (framed_) {
        p.setPen(QPen(Qt::black, 1));
        // Shrunk by one pixel so that the right and bottom edges of the line fall inside the box.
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
    // A click needs a press this box saw and a release inside it, with any mouse button.
    if (wasDown && inside) emit clicked();
}
