#pragma once
// Answers the game's modal windows in tests: when a window of a given type is shown, its
// handler runs from the window's own event loop, as a user's clicks would. A window that is
// still open after its handler failed, or a few seconds after it was shown, fails the test and
// is closed, so that a fault never leaves a test waiting on a window.
#include "kit/GameDialog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class DialogDriver : public QObject {
public:
    DialogDriver() { qApp->installEventFilter(this); }
    ~DialogDriver() override { qApp->removeEventFilter(this); }

    // `handler` runs every time a window of type T is shown (until the driver is destroyed);
    // a later handler for the same type takes the place of an earlier one.
    template <class T> void On(std::function<void(T&)> handler) {
        handlers_.push_back([handler](QWidget* w) {
            if (auto* t = qobject_cast<T*>(w)) {
                handler(*t);
                return true;
            }
            return false;
        });
    }
    int shown = 0;            // windows answered so far
    int giveUpAfterMs = 5000; // a modal window still open this long after showing fails the test

    // Closes a game window as its own answer would, so that its modal loop returns.
    static void Close(QWidget* w) {
        if (auto* g = qobject_cast<GameDialog*>(w))
            g->Unload();
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Rejected);
        else
            w->hide();
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::Show && obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow()) {
            QPointer<QWidget> w = static_cast<QWidget*>(obj);
            // Queued twice: the window's modal loop has started and its own activation work,
            // queued from its show event, has run before the handler acts, as with a player.
            QMetaObject::invokeMethod(
                this,
                [this, w] {
                    QMetaObject::invokeMethod(
                        this, [this, w] { Answer(w); }, Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
            if (w->isModal())
                QTimer::singleShot(giveUpAfterMs, this, [w] {
                    if (!w || !w->isVisible()) return;
                    QTest::qFail(qPrintable(QStringLiteral("%1 still open: closed by the test")
                                                .arg(QString::fromLatin1(w->metaObject()->className()))),
                                 __FILE__, __LINE__);
                    Close(w);
                });
        }
        return false;
    }

private:
    void Answer(const QPointer<QWidget>& w) {
        if (!w) return;
        for (auto h = handlers_.rbegin(); h != handlers_.rend(); ++h)
            if ((*h)(w)) {
                ++shown;
                // A handler that failed may not have closed its window: close it now.
                if (w && w->isVisible() && w->isModal() && QTest::currentTestFailed()) Close(w);
                break;
            }
    }
    std::vector<std::function<bool(QWidget*)>> handlers_;
};

// A left click in the middle of a widget.
inline void ClickOn(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
