#include "assets/art/ArtCache.h"

#include "assets/art/Art.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>
#include <memory>

namespace {

QHash<QString, QPixmap>& Store() {
    static QHash<QString, QPixmap> store;
    return store;
}

QString Key(const QString& name, qreal dpr) {
    // Looked up for every card a race turns: whole numbers format faster than a ratio would.
    return name + QLatin1Char('@') + QString::number(qRound(dpr * 1000));
}

// One slice of the idle-time drawing: the dialogs every race opens, in the order it opens them,
// the race button's looks and the pacemakers, then the back and the faces. Returns false once
// everything has been drawn. The rarer dialogs (a redeal, the game's end, the statistics) are
// drawn when they first open: some 8 ms there, and their memory (1.3 MB at scale 1, four times
// that at scale 2) stays free for a player who never sees them.
bool PredrawOne(int i, qreal dpr) {
    using Art::Dialog;
    static constexpr Dialog kDialogs[] = {Dialog::Bet, Dialog::Summary, Dialog::Standings};
    constexpr int kDialogCount = int(std::size(kDialogs));
    constexpr int kButtons = kDialogCount + 3, kPacemakers = kButtons + 4;
    if (i < kDialogCount) {
        Art::DialogBackground(kDialogs[i], dpr);
    } else if (i < kButtons) {
        Art::RaceButton(i - kDialogCount, dpr);
    } else if (i < kPacemakers) {
        Art::Pacemaker(i - kButtons + 1, dpr);
    } else if (i == kPacemakers) {
        Art::CardBack(dpr);
    } else if (i <= kPacemakers + 52) {
        Art::Card(i - kPacemakers, dpr);
    } else {
        return false;
    }
    return true;
}

} // namespace

namespace Art {

QPixmap Kept(const QString& name, qreal dpr, const std::function<QPixmap()>& draw) {
    const QString key = Key(name, dpr);
    auto it = Store().constFind(key);
    if (it != Store().constEnd()) return *it;
    return *Store().insert(key, draw());
}

bool IsKept(const QString& name, qreal dpr) {
    return Store().contains(Key(name, dpr));
}

void PredrawArtwork(qreal dpr) {
    // One picture per pass of the event loop, so input and painting wait at most one picture.
    // The first pass comes a moment later, once the window that asked has painted itself.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(false);
    timer->setInterval(100);
    auto next = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, next, dpr] {
        timer->setInterval(0);
        if (!PredrawOne((*next)++, dpr)) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace Art
