#include "kit/GameDialog.h"

#include <QCloseEvent>
#include <QPainter>
#include <QWindow>

namespace {
std::function<void(GameDialog*)>& ShowHook() {
    static std::function<void(GameDialog*)> hook;
    return hook;
}
} // namespace

void GameDialog::SetShowHook(std::function<void(GameDialog*)> hook) {
    ShowHook() = std::move(hook);
}

GameDialog::GameDialog(QWidget* owner, const QString& title)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      life_(new WindowLife(this, WindowLife::Frameless, [this] { Form_Activate(); })) {
    setWindowTitle(title);
    setFixedSize(kDialogSize);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void GameDialog::SetBackground(const QPixmap& p) {
    background_ = p;
    update();
}

void GameDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!background_.isNull()) p.drawPixmap(0, 0, background_);
}

void GameDialog::NativeWindowLost() {
    if (IsUnloaded()) return;
    if (closeAnswer_ && closeAnswer_->isEnabled()) {
        closeAnswer_->click();
        // Qt still holds the lost window; let it go with the dialog's other resources.
        if (QWindow* h = windowHandle()) h->destroy();
    } else {
        life_->ShowAgain();
    }
}

void GameDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (ShowHook()) ShowHook()(this);
}

void GameDialog::SetCloseAnswer(QPushButton* button) {
    closeAnswer_ = button;
}

void GameDialog::closeEvent(QCloseEvent* e) {
    // No close box, but the window system can still ask (a key, a taskbar): a dialog whose one
    // answer is "OK" answers that; any other stays until one of its own buttons closes it.
    if (!IsUnloaded() && closeAnswer_ && closeAnswer_->isEnabled()) closeAnswer_->click();
    if (!IsUnloaded()) e->ignore();
}

// Escape.
void GameDialog::reject() {
    if (!IsUnloaded() && closeAnswer_ && closeAnswer_->isEnabled()) closeAnswer_->click();
}
