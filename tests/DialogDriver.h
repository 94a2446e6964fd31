#pragma once
// Answers the game's modal windows in tests: when a window of a given type is shown, its
// handler runs from the window's own event loop, as a user's clicks would.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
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
    int shown = 0; // windows answered so far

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
                        this,
                        [this, w] {
                            if (!w) return;
                            for (auto h = handlers_.rbegin(); h != handlers_.rend(); ++h)
                                if ((*h)(w)) {
                                    ++shown;
                                    break;
                                }
                        },
                        Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::vector<std::function<bool(QWidget*)>> handlers_;
};

// A left click in the middle of a widget.
inline void ClickOn(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
