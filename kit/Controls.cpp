#include "kit/Controls.h"

#include "core/Module1.h"
#include "core/Platform.h"
#include "kit/FocusRing.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>

namespace {
bool IsReturn(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
bool IsPressingKey(int key) {
    return IsReturn(key) || key == Qt::Key_Space;
}
bool IsControlRole(QAccessible::Role r) {
    return r == QAccessible::Button || r == QAccessible::CheckBox || r == QAccessible::Link;
}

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
        {
            Held& held = held_[k->key()];
            const qint64 now = clock_.elapsed();
            if (k->type() == QEvent::KeyPress) {
                // Still held: a repeat, marked or not. X11 may send a repeat as a release and a press
                // with the same time stamp. A release the program never saw (the key let go in another
                // program) is assumed once the key has been quiet for longer than any repeat interval.
                const bool paired = k->timestamp() != 0 && k->timestamp() == held.releasedStamp;
                const bool repeat =
                    k->isAutoRepeat() || paired || (held.down && now - held.at < kRepeatQuiet);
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
    InstallKeyboardAndAccess();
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

PictureBox::PictureBox(QWidget* parent, QRect geometry) : QWidget(parent) {
    InstallKeyboardAndAccess();
    if (!geometry.isNull()) setGeometry(geometry);
}

void PictureBox::SetDrawn(bool on) {
    if (drawn_ == on) return;
    drawn_ = on;
    update();
}

void PictureBox::SetControl(QAccessible::Role role) {
    role_ = role;
    setFocusPolicy(IsControlRole(role) ? Qt::TabFocus : Qt::NoFocus);
}

void PictureBox::SetSpokenName(const QString& name) {
    if (accessibleName() == name) return;
    setAccessibleName(name);
}

void PictureBox::SetChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PictureBox::Press() {
    if (!isEnabled() || !isVisible()) return;
    down_ = true;
    emit pressed(Qt::LeftButton);
    down_ = false;
    emit released(Qt::LeftButton, true);
    emit clicked();
}

bool PictureBox::IsPressKey(const QKeyEvent* e) const {
    if (!IsControlRole(role_) || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // Return is the dialog's own key beside a check box; it presses buttons and links.
    return e->key() == Qt::Key_Space || (IsReturn(e->key()) && role_ != QAccessible::CheckBox);
}

void PictureBox::keyPressEvent(QKeyEvent* e) {
    if (!IsPressKey(e)) return QWidget::keyPressEvent(e);
    if (!e->isAutoRepeat() && keyDown_ == 0) {
        keyDown_ = e->key();
        down_ = true;
        emit pressed(Qt::LeftButton);
    }
    update();
}

void PictureBox::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat() || e->key() != keyDown_ || keyDown_ == 0) {
        if (IsPressKey(e)) return; // a release whose press this box never saw
        return QWidget::keyReleaseEvent(e);
    }
    keyDown_ = 0;
    down_ = false;
    emit released(Qt::LeftButton, true);
    emit clicked();
}

void PictureBox::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* e) {
    // A key press in progress is dropped, as a mouse press is when the window goes away.
    keyDown_ = 0;
    QWidget::focusOutEvent(e);
    update();
}

void PictureBox::SetPicture(const QPixmap& p) {
    picture_ = p;
    update();
}

void PictureBox::SetFramed(bool on) {
    if (framed_ == on) return;
    framed_ = on;
    update();
}

void PictureBox::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!drawn_) return;
    QPainter p(this);
    if (!picture_.isNull()) {
        if (stretch_) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(rect(), picture_);
        } else {
            const QSize s = picture_.deviceIndependentSize().toSize();
            p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, picture_);
        }
    }
    if (framed_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    down_ = true;
    emit pressed(e->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    const bool inside = rect().contains(e->position().toPoint());
    const bool wasDown = down_;
    down_ = false;
    emit released(e->button(), inside);
    if (wasDown && inside) emit clicked();
}

QFont GameFont(qreal pointSize, bool bold) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& text, Qt::Alignment align,
                  const QFont& font) {
    InstallKeyboardAndAccess();
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(align);
    l->setFont(font);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QPushButton* MakeButton(QWidget* parent, QRect geometry, const QString& text) {
    InstallKeyboardAndAccess();
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    b->setFont(GameFont(8.25, false));
    return b;
}

QPixmap LoadHeaderPicture(int n) {
    QByteArray bytes;
    Sys().ReadFile(GameFile(QStringLiteral("\\sound\\%1.gif").arg(n)), bytes);
    return QPixmap::fromImage(LoadGamePicture(bytes));
}

namespace {
// The top left corner of a window frame of `outer` size centred in `area`, never above or to
// the left of it: a window bigger than the screen keeps its title bar and menu bar reachable.
QPoint CentredFrameOrigin(const QRect& area, QSize outer) {
    return {area.left() + std::max(0, (area.width() - outer.width()) / 2),
            area.top() + std::max(0, (area.height() - outer.height()) / 2)};
}

QRect ScreenArea(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// Keeps re-centring a window that has just been shown until the window manager has framed it
// and the frame stands centred: the frame's size is known only some time after the window is
// mapped, and the manager may still move it after that. Gives up after a few seconds, as on a
// display without a window manager, where no frame ever comes.
class FrameCentrer : public QObject {
public:
    explicit FrameCentrer(QWidget* w) : QObject(w), w_(w) {
        clock_.start();
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &FrameCentrer::Check);
        timer_.start();
        QTimer::singleShot(0, this, &FrameCentrer::Check); // where the frame is known at once
    }

private:
    void Check() {
        QWindow* h = w_->windowHandle();
        if (clock_.elapsed() > 3000 || !w_->isVisible() || !h) {
            deleteLater();
            timer_.stop();
            return;
        }
        const QMargins m = h->frameMargins();
        if (m.isNull()) return; // not framed yet
        const QRect area = ScreenArea(w_);
        if (area.isEmpty()) return;
        const QPoint client = CentredFrameOrigin(area, w_->size().grownBy(m)) + QPoint(m.left(), m.top());
        if (w_->geometry().topLeft() != client) {
            w_->setGeometry(QRect(client, w_->size()));
            settled_ = 0;
        } else if (++settled_ >= 3) {
            deleteLater();
            timer_.stop();
        }
    }
    QWidget* w_;
    QTimer timer_;
    QElapsedTimer clock_;
    int settled_ = 0;
};
} // namespace

void CentreOnScreen(QWidget* w) {
    const QRect area = ScreenArea(w);
    if (area.isEmpty()) return;
    // Before the window is shown its frame is unknown: the client area stands in for it.
    const QWindow* h = w->windowHandle();
    const QMargins m = h && w->isVisible() ? h->frameMargins() : QMargins();
    const QPoint origin = CentredFrameOrigin(area, w->size().grownBy(m));
    if (w->isVisible())
        w->setGeometry(QRect(origin + QPoint(m.left(), m.top()), w->size()));
    else
        w->move(origin); // a window's position before it is shown is that of its frame
}

void CentreWhenFramed(QWidget* w) {
    new FrameCentrer(w);
}

qreal ArtRatio(const QWidget* w) {
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->devicePixelRatio() : 1.0;
}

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
