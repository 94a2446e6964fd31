#pragma once
// The building blocks of the game's windows: picture controls, labels and buttons placed in
// pixels, the borderless game dialog with its background picture, and the lazily created slot
// of a window that lives from its first use on.
#include "kit/GamePicture.h"

#include <QAccessible>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

class QMenu;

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
    // Leaves the box undrawn (for a blink) while it stays in place for screen readers.
    void SetDrawn(bool on);
    bool Drawn() const { return drawn_; }

    // QAccessible::Button, CheckBox or Link make the box a keyboard control; Graphic (the
    // default) leaves it a picture.
    void SetControl(QAccessible::Role role);
    QAccessible::Role Role() const { return role_; }
    // The spoken name; a screen reader hears of a change only when the text changes.
    void SetSpokenName(const QString& name);
    QString SpokenName() const { return accessibleName(); }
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
    bool framed_ = false;
    bool stretch_ = false;
    bool drawn_ = true;
    bool down_ = false;
    int keyDown_ = 0; // the key that pressed the box, until its release
    bool checked_ = false;
    QAccessible::Role role_ = QAccessible::Graphic;
};

// Makes a text label a link for the keyboard and screen readers: in the Tab chain, Return or
// Space activates it, and it is spoken as a link with a press action.
void MakeKeyboardLink(QLabel* label, std::function<void()> activate);

// A menu whose first item can be unavailable: while `first` is disabled the menu opens with
// nothing highlighted, so that Return on a menu just opened never takes the item below it.
void GuardMenuOpening(QMenu* menu, QAction* first);

// Makes the game's controls known to screen readers and keeps the keyboard safe across
// windows: a window takes the keyboard focus when it shows, and a held key's repeats never
// press a control of a window that has just opened. Done once; the kit calls it itself.
void InstallKeyboardAndAccess();

// The game's sans-serif text at the given point size.
QFont GameFont(qreal pointSize, bool bold);

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text, Qt::Alignment align,
                  const QFont& font);
QPushButton* MakeButton(QWidget* parent, QRect geometry, const QString& text);

// Header picture n of the dialogs ("\sound\<n>.gif" beside the program); null when the file
// is missing, not a picture or damaged.
QPixmap LoadHeaderPicture(int n);

// Puts a top-level window in the middle of the screen's free area; once shown, by its frame.
// A window bigger than the screen goes to the area's top left corner.
void CentreOnScreen(QWidget* w);
// Centres a window that has just been shown again once the window manager has framed it, so
// that the whole frame is centred. Call from its first show event.
void CentreWhenFramed(QWidget* w);

// The device pixel ratio the artwork of `w` is drawn at.
qreal ArtRatio(const QWidget* w);

// The dialogs' shared layout: the size, the tops of the four rows, the OK button and the
// header picture box.
inline constexpr QSize kDialogSize{378, 278};
inline constexpr int kRowTop[5] = {0, 118, 142, 166, 191}; // rows 1..4
inline constexpr QRect kDialogOK{135, 218, 117, 23};
inline constexpr QRect kHeaderBox{39, 39, 282, 35};

// A game dialog: borderless, 378 x 278, one background picture, modal over its owner, closed
// only by its own push buttons (Escape and the window system press its "OK" where that is its
// one answer). The one who opens it creates it, shows it and reads its answer.
class GameDialog : public QDialog {
    Q_OBJECT
public:
    GameDialog(QWidget* owner, const QString& title);

    void SetBackground(const QPixmap& p);
    // Shows the dialog modally and returns when it has closed.
    void ShowModal();
    // Closes the dialog.
    void Unload();
    bool IsUnloaded() const { return unloaded_; }
    // The button that Escape and a close request from the window system press: the "OK" of a
    // dialog that has no other answer. Without one, both are ignored.
    void SetCloseAnswer(QPushButton* button);

protected:
    // Runs once, after the dialog has been shown.
    virtual void Form_Activate() {}

    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QPixmap background_;
    QPointer<QPushButton> closeAnswer_;
    bool activated_ = false;
    bool unloaded_ = false;
};

// The slot of a window that exists from its first use until it is deleted.
template <class T> class Form {
public:
    T& operator()() {
        if (!w_) w_ = new T();
        return *w_;
    }
    T* operator->() { return &(*this)(); }
    bool Loaded() const { return !w_.isNull(); }

private:
    QPointer<T> w_;
};
