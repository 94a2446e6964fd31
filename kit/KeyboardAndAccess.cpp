#include "kit/KeyboardAndAccess.h"

#include "kit/PictureBox.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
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
// (Return, Enter, Space) count only when their press began in the same window. A key held down repeats; its
// repeats, and the release of a press made in a window that has since closed, are dropped.
class KeyboardGuard : public QObject {
public:
    using QObject::QObject;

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
            if (k->isAutoRepeat()) return true;
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            if (e->type() == QEvent::KeyPress) {
                pressedIn_[k->key()] = window;
            } else {
                const auto it = pressedIn_.find(k->key());
                const bool pressedHere = it != pressedIn_.end() && it->second == window;
                if (!pressedHere) return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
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
    std::map<int, QPointer<const QWidget>> pressedIn_;
};

// A menu opened with its first item unavailable highlights nothing until the player moves.
class MenuOpeningGuard : public QObject {
public:
    MenuOpeningGuard(QMenu* menu, QAction* first) : QObject(menu), menu_(menu), first_(first) {
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != menu_) return false;
        switch (e->type()) {
        case QEvent::Show:
            untouched_ = first_ && !first_->isEnabled();
            // After the menu bar has highlighted the first usable item, which follows the show.
            if (untouched_)
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (untouched_) menu_->setActiveAction(nullptr);
                    },
                    Qt::QueuedConnection);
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
