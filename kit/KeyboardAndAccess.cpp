#include "kit/KeyboardAndAccess.h"

#include "kit/FocusRing.h"
#include "kit/PictureBox.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <map>

namespace {
// What a screen reader sees of a picture box: its role, its check mark and its press action.
class PictureBoxAccess : public QAccessibleWidget {
public:
    explicit PictureBoxAccess(PictureBox* box) : QAccessibleWidget(box) {}
    PictureBox* Box() const { return static_cast<PictureBox*>(object()); }

    QAccessible::Role role() const override { return Box()->Role(); }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Box()->Role() == QAccessible::CheckBox) {
            s.checkable = true;
            s.checked = Box()->Checked();
        }
        if (Box()->Role() == QAccessible::Link) s.linked = true;
        return s;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (IsControlRole(Box()->Role()) && Box()->isEnabled())
            names << (Box()->Role() == QAccessible::CheckBox ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QStringLiteral("Space"), QStringLiteral("Return")};
        if (action == toggleAction()) return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
    void doAction(const QString& action) override {
        if ((action == pressAction() || action == toggleAction()) && actionNames().contains(action)) {
            // Queued: a press may run a whole race, which must not hold up the screen reader.
            QMetaObject::invokeMethod(Box(), &PictureBox::Press, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// Activates a label made a link from the keyboard.
class KeyboardLink : public QObject {
public:
    KeyboardLink(QLabel* label, std::function<void()> activate)
        : QObject(label), label_(label), activate_(std::move(activate)) {
        setObjectName(QString::fromLatin1(kName));
        label->installEventFilter(this);
    }
    static constexpr const char* kName = "kit_keyboard_link";
    static KeyboardLink* Of(const QObject* label) {
        return static_cast<KeyboardLink*>(
            label->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    }
    void Activate() {
        if (label_->isVisible() && label_->isEnabled()) activate_();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == label_ && e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (IsPressingKey(k->key()) && k->modifiers() == Qt::NoModifier) {
                if (!k->isAutoRepeat()) Activate();
                return true;
            }
        }
        return false;
    }

private:
    QLabel* label_;
    std::function<void()> activate_;
};

class LinkLabelAccess : public QAccessibleWidget {
public:
    explicit LinkLabelAccess(QLabel* l) : QAccessibleWidget(l, QAccessible::Link) {}
    QLabel* Label() const { return static_cast<QLabel*>(object()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        if (auto* link = KeyboardLink::Of(Label()))
            QMetaObject::invokeMethod(
                link, [link] { link->Activate(); }, Qt::QueuedConnection);
    }
};

QAccessibleInterface* KitAccessFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("PictureBox"))
        return new PictureBoxAccess(static_cast<PictureBox*>(object));
    if (className == QLatin1String("QLabel") && KeyboardLink::Of(object))
        return new LinkLabelAccess(static_cast<QLabel*>(object));
    return nullptr;
}

// Watches every window of the program: a window that shows takes the keyboard (activated, so keys work
// without a click), a dialog that closes gives it back to its owner, and the keys that press a control
// (Return, Enter, Space) count only when their press began in the same window. A key held down repeats, and
// the window system marks only some of the repeats as such: a press counts only when that key was released
// since its last press, and the release of a press made in a window that has since closed is dropped.
class KeyboardGuard : public QObject {
public:
    explicit KeyboardGuard(QObject* parent) : QObject(parent) { clock_.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
            if (watched->isWidgetType()) TakeFocusOnShow(static_cast<QWidget*>(watched));
            break;
        case QEvent::Hide:
            if (watched->isWidgetType()) GiveFocusBackOnHide(static_cast<QWidget*>(watched));
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (!watched->isWidgetType() || !IsPressingKey(k->key())) break;
            auto* w = static_cast<QWidget*>(watched);
            // An event the focus widget leaves unhandled goes on to its parents, through here again.
            const bool passedUp = e == lastEvent_ && e->type() == lastType_ && lastTarget_ &&
                                  w != lastTarget_ && w->isAncestorOf(lastTarget_);
            lastTarget_ = w;
            if (passedUp) return lastDropped_;
            lastEvent_ = e;
            lastType_ = e->type();
            lastDropped_ = Drop(k, w->window());
            return lastDropped_;
        }
        default:
            break;
        }
        return false;
    }

private:
    bool Drop(const QKeyEvent* k, const QWidget* window) {
        Held& held = held_[k->key()];
        const qint64 now = clock_.elapsed();
        if (k->type() == QEvent::KeyPress) {
            // Still held: a repeat, marked or not. X11 may send a repeat as a release and a press
            // with the same time stamp. A release the program never saw (the key let go in another
            // program) is assumed once the key has been quiet for longer than any repeat interval.
            const bool paired = k->timestamp() != 0 && k->timestamp() == held.releasedStamp;
            const bool repeat = k->isAutoRepeat() || paired || (held.down && now - held.at < kRepeatQuiet);
            held.at = now;
            if (paired) held.down = true; // the key never went up
            if (repeat) return true;
            held.down = true;
            held.window = window;
            return false;
        }
        if (k->isAutoRepeat()) return true;
        const bool pressedHere = held.down && held.window == window;
        held.down = false;
        held.releasedStamp = k->timestamp();
        return !pressedHere;
    }

    static void TakeFocusOnShow(QWidget* w) {
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
            w->windowType() == Qt::Desktop)
            return;
        QPointer<QWidget> window = w;
        QMetaObject::invokeMethod(
            w,
            [window] {
                if (!window || !window->isVisible()) return;
                window->activateWindow(); // a window manager raises the window it activates
            },
            Qt::QueuedConnection);
    }
    // A dialog that closes hands the keyboard back to its owner; window managers do that
    // themselves, but without one the focus would be left nowhere.
    static void GiveFocusBackOnHide(QWidget* w) {
        if (!w->isWindow() || !w->parentWidget() || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip)
            return;
        QPointer<QWidget> owner = w->parentWidget()->window();
        QMetaObject::invokeMethod(
            owner,
            [owner] {
                const QWidget* active = QApplication::activeWindow();
                if (owner && owner->isVisible() && (!active || !active->isVisible())) owner->activateWindow();
            },
            Qt::QueuedConnection);
    }
    // Longer than a keyboard's delay before it repeats (660 ms on X11 by default) and any gap between
    // repeats.
    static constexpr qint64 kRepeatQuiet = 1000;
    struct Held {
        bool down = false;
        qint64 at = 0;             // the last press, repeats included
        quint64 releasedStamp = 0; // the window system's time of the last release
        QPointer<const QWidget> window;
    };
    std::map<int, Held> held_;
    QElapsedTimer clock_;
    const QEvent* lastEvent_ = nullptr;
    QEvent::Type lastType_ = QEvent::None;
    QPointer<QWidget> lastTarget_;
    bool lastDropped_ = false;
};

// Lets a menu highlight an unavailable item, so that one opened with its first item unavailable
// rests on that item, which screen readers then report as unavailable.
class ActiveDisabledStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// A menu opened with its first item unavailable highlights nothing until the player moves.
class MenuOpeningGuard : public QObject {
public:
    MenuOpeningGuard(QMenu* menu, QAction* first) : QObject(menu), menu_(menu), first_(first) {
        menu->installEventFilter(this);
        // Opened from the keyboard, the menu highlights its first item even while unavailable:
        // never the item below it (Exit), and screen readers say that the deal is unavailable.
        auto* style = new ActiveDisabledStyle(QStyleFactory::create(menu->style()->name()));
        style->setParent(menu);
        menu->setStyle(style);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != menu_) return false;
        switch (e->type()) {
        case QEvent::Show:
            untouched_ = first_ && !first_->isEnabled();
            break;
        case QEvent::Hide:
            untouched_ = false;
            break;
        case QEvent::KeyPress:
            if (untouched_) {
                const auto* k = static_cast<QKeyEvent*>(e);
                if (IsPressingKey(k->key())) return true; // nothing was chosen yet
                untouched_ = false;
            }
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            untouched_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMenu* menu_;
    QPointer<QAction> first_;
    bool untouched_ = false;
};
} // namespace

void InstallKeyboardAndAccess() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    QAccessible::installFactory(KitAccessFactory);
    qApp->installEventFilter(new KeyboardGuard(qApp));
    FocusRing::Install();
}

void MakeKeyboardLink(QLabel* label, std::function<void()> activate) {
    new KeyboardLink(label, std::move(activate));
    label->setFocusPolicy(Qt::TabFocus);
    // A label is described as plain text from its creation on; drop that description so that
    // the next one asked for is the link's.
    if (QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(label))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(plain));
}

void GuardMenuOpening(QMenu* menu, QAction* first) {
    new MenuOpeningGuard(menu, first);
}
