#pragma once
// The building blocks of the game's windows: picture controls, labels and buttons placed in
// pixels, the borderless game dialog with its background picture, and the lazily created
// window slots through which the windows reach each other.
#include "kit/GamePicture.h"

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <functional>

// A picture control: shows a pixmap centred in its box, optionally inside a thin single-line
// frame, and reports mouse presses, releases and clicks.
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

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button, bool inside);
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
    bool framed_ = false;
    bool stretch_ = false;
    bool down_ = false;
};

// The game's sans-serif text at the given point size.
QFont GameFont(qreal pointSize, bool bold);

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text, Qt::Alignment align,
                  const QFont& font);
QPushButton* MakeButton(QWidget* parent, QRect geometry, const QString& text);

// Header picture n of the dialogs ("\sound\<n>.gif" beside the program); null when the file
// is missing, not a picture or damaged.
QPixmap LoadHeaderPicture(int n);

// Puts a top-level window in the middle of the screen.
void CentreOnScreen(QWidget* w);
// Centres a window that has just been shown again once the window manager has framed it, so
// that the whole frame is centred. Call from its first show event.
void CentreWhenFramed(QWidget* w);

// The device pixel ratio the artwork of `w` is drawn at.
qreal ArtRatio(const QWidget* w);

// A game dialog: borderless, 378 x 278, one background picture, modal, closed only by its own
// push buttons. It is created when first touched and discarded when it closes.
class GameDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameDialog(const QString& title);

    void SetBackground(const QPixmap& p);
    // Shows the dialog modally and returns when it has closed.
    void ShowModal();
    // Closes and discards the dialog; the next use creates a new one.
    void Unload();
    bool IsUnloaded() const { return unloaded_; }

protected:
    // Runs once, after the dialog has been shown.
    virtual void Form_Activate() {}
    // Runs when the dialog closes.
    virtual void Form_Unload() {}

    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QPixmap background_;
    bool activated_ = false;
    bool unloaded_ = false;
};

// The slot of a window that exists from its first use until it is discarded.
template <class T> class Form {
public:
    T& operator()() {
        if (!w_ || w_->IsUnloaded()) w_ = new T();
        return *w_;
    }
    T* operator->() { return &(*this)(); }
    // True while a window exists that has not been discarded.
    bool Loaded() const { return w_ && !w_->IsUnloaded(); }
    T* IfLoaded() const { return Loaded() ? w_.data() : nullptr; }

private:
    QPointer<T> w_;
};
