#pragma once
// The picture control every window of the game is built from.
#include <QAccessible>
#include <QColor>
#include <QPixmap>
#include <QWidget>

// A picture control: shows a pixmap centred in its box, optionally inside a thin single-line
// frame, and reports mouse presses, releases and clicks.
//
// For the keyboard and screen readers a box can act as a control: SetControl gives it a role
// (a push button, a check box or a link), takes it into the Tab chain and lets Space (and
// Return for buttons and links) press it as the left mouse button does. Every box has a
// spoken name; a graphic names what it shows.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, QRect geometry = {});

    void SetPicture(const QPixmap& p);
    const QPixmap& Picture() const { return picture_; }
    void SetFramed(bool on);
    bool Framed() const { return framed_; }
    // Draws the picture scaled to the whole box instead of at its own size.
    void SetStretch(bool on);
    // Fills the box with this colour under its picture, for a box that stands on a plain
    // background of that colour with nothing else behind it: the box then paints itself whole,
    // and a change to it repaints it alone, not its parent and whatever else lies beneath.
    void SetBackdrop(const QColor& colour);
    // Leaves the box undrawn (for a blink) while it stays in place for screen readers.
    void SetDrawn(bool on);
    bool Drawn() const { return drawn_; }

    // QAccessible::Button, CheckBox or Link make the box a keyboard control; Graphic (the
    // default) leaves it a picture.
    void SetControl(QAccessible::Role role);
    QAccessible::Role Role() const { return role_; }
    // The spoken name; a screen reader hears of a change only when the text changes.
    void SetSpokenName(const QString& name);
    // The check mark a screen reader reports for a check box.
    void SetChecked(bool on);
    bool Checked() const { return checked_; }
    // Presses and releases the box as a left click does (the keyboard's and screen readers' way).
    void Press();

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button, bool inside);
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool IsPressKey(const QKeyEvent* e) const;
    QPixmap picture_;
    QColor backdrop_; // invalid: the box is see-through where its picture is
    bool framed_ = false;
    bool stretch_ = false;
    bool drawn_ = true;
    bool down_ = false;
    int keyDown_ = 0; // the key that pressed the box, until its release
    bool checked_ = false;
    QAccessible::Role role_ = QAccessible::Graphic;
};
