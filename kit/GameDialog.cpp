#include "kit/GameDialog.h"

#include "core/Platform.h"

#include <QCloseEvent>
#include <QPainter>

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
