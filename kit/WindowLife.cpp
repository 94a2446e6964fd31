#include "kit/WindowLife.h"

#include "core/Platform.h"
#include "kit/WindowPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowLife::WindowLife(QWidget* window, Frame frame, std::function<void()> activate)
    : QObject(window), window_(window), activate_(std::move(activate)), frame_(frame) {
    window_->installEventFilter(this);
}

void WindowLife::ShowModal() {
    auto* dialog = qobject_cast<QDialog*>(window_);
    if (!dialog) {
        if (!unloaded_ && !Sys().Ending()) window_->show();
        return;
    }
    // Until answered: a dialog whose native window was lost is shown again in a new one.
    while (!unloaded_ && !Sys().Ending()) {
        dialog->exec();
        if (!again_) return;
        again_ = false;
    }
}

void WindowLife::ShowAgain() {
    if (unloaded_) return;
    again_ = true;
    window_->hide(); // ends the modal loop, which shows the window again
    if (QWindow* h = window_->windowHandle()) h->destroy();
}

bool WindowLife::Unload() {
    if (unloaded_) return false;
    unloaded_ = true;
    if (auto* dialog = qobject_cast<QDialog*>(window_)) dialog->done(QDialog::Accepted);
    window_->hide();
    return true;
}

bool WindowLife::eventFilter(QObject* watched, QEvent* e) {
    if (watched == window_ && e->type() == QEvent::Show && !activated_ && !unloaded_) {
        activated_ = true;
        if (frame_ == Framed) CentreWhenFramed(window_, keep_);
        // Once the window is on screen and its modal loop, if any, is running.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!unloaded_ && activate_) activate_();
            },
            Qt::QueuedConnection);
    }
    return false;
}
