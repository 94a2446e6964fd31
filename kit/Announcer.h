#pragma once
// The game's voice for screen readers: an unseen element with the notification role, shown
// again for each message, which screen readers speak every time it appears. A screen reader
// cuts what it was saying for each new message, so moves are paced: the horses that moved are
// told together, no sooner than the last message has had time to be heard, and always as they
// stand at that moment, so that speech never lags the race.
#include "core/Speech.h"

#include <QTimer>
#include <QWidget>

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Speaks `text` now; moves waiting to be told are dropped when `dropMoves` is set.
    void Say(const QString& text, bool dropMoves = false);
    // Speaks `text` once a window that has just opened has been presented.
    void SayAfter(int milliseconds, const QString& text);
    // The horse of `suit` has moved; told with the others at the next turn of the pace.
    void Moved(const GameState& g, int suit);
    // Forgets moves not yet told.
    void Hush();

    // The message shown last.
    QString Message() const { return message_; }
    // The seconds a message keeps the voice before the next move may be told.
    static double Airtime(const QString& text);

signals:
    void spoken(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    void Pace();
    void Show(const QString& text);
    QString message_;
    MoveTally moves_;
    const GameState* game_ = nullptr;
    double lastAt_ = -1e9;
    double airtime_ = 0;
    QTimer timer_;
};
