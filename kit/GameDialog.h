#pragma once
// The borderless game dialog with its background picture, and the layout the dialogs share.
#include "kit/WindowLife.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <functional>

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
    void ShowModal() { life_->ShowModal(); }
    // Closes the dialog.
    void Unload() { life_->Unload(); }
    bool IsUnloaded() const { return life_->Unloaded(); }
    // The button that Escape and a close request from the window system press: the "OK" of a
    // dialog that has no other answer. Without one, both are ignored.
    void SetCloseAnswer(QPushButton* button);

    // The dialog's native window was destroyed by another program: a dialog with a close
    // answer answers it, as its close would; any other is shown again in a new window.
    void NativeWindowLost();
    // Runs each time a game dialog is shown, so that the program can watch its native window.
    static void SetShowHook(std::function<void(GameDialog*)> hook);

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
    WindowLife* life_;
};
