#include "kit/Announcer.h"

#include "core/Platform.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
// A screen reader speaks about three words a second at its usual rate, after the word
// "notification" it puts first.
constexpr double kLeadIn = 0.6;
constexpr double kPerWord = 0.32;
// No move report comes sooner than this after the last message.
constexpr double kMinimumGap = 1.5;

class AnnouncerAccess : public QAccessibleWidget {
public:
    explicit AnnouncerAccess(Announcer* a) : QAccessibleWidget(a, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<Announcer*>(object())->Message();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("Announcer") && object && object->isWidgetType())
        return new AnnouncerAccess(static_cast<Announcer*>(object));
    return nullptr;
}
} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    static bool factory = false;
    if (!factory) {
        factory = true;
        QAccessible::installFactory(AnnouncerFactory);
    }
    // One pixel in the corner, drawn as nothing and never in the way of the mouse or the keys.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Announcer::Pace);
    QWidget::hide();
}

double Announcer::Airtime(const QString& text) {
    const auto words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    return std::max(kMinimumGap, kLeadIn + kPerWord * double(words));
}

void Announcer::Show(const QString& text) {
    if (text.isEmpty()) return;
    message_ = text;
    lastAt_ = Sys().Clock();
    airtime_ = Airtime(text);
    // Shown again, even with the same text: a screen reader speaks the element on each show.
    // With no assistive technology listening, nobody would hear it, and each show costs a
    // repaint of the board.
    if (QAccessible::isActive()) {
        QWidget::hide();
        QWidget::show();
        raise();
    }
    emit spoken(text);
}

void Announcer::Say(const QString& text, bool dropMoves) {
    if (dropMoves) Hush();
    Show(text);
    if (!moves_.Empty() && !timer_.isActive()) timer_.start(int(std::ceil(airtime_ * 1000)));
}

void Announcer::SayAfter(int milliseconds, const QString& text) {
    QPointer<Announcer> self = this;
    QTimer::singleShot(milliseconds, this, [self, text] {
        if (self) self->Say(text);
    });
}

void Announcer::Moved(const GameState& g, int suit) {
    game_ = &g;
    moves_.Add(suit);
    Pace();
}

void Announcer::Hush() {
    moves_.Clear();
    timer_.stop();
}

void Announcer::Pace() {
    if (moves_.Empty() || !game_) return;
    const double wait = lastAt_ + airtime_ - Sys().Clock();
    if (wait <= 0) {
        timer_.stop();
        Show(moves_.Take(*game_));
    } else if (!timer_.isActive()) {
        timer_.start(int(std::ceil(wait * 1000)));
    }
}
