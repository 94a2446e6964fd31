// Placeholder bodies; the real drawing replaces them.
#include "assets/art/Art.h"

namespace Art {
static QPixmap Empty(int w, int h, qreal dpr) {
    QPixmap p(QSize(w, h) * dpr);
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::transparent);
    return p;
}
QPainterPath SuitPath(int) { return {}; }
bool SuitIsRed(int suit) { return suit == 2 || suit == 4; }
QPixmap Card(int, qreal dpr) { return Empty(60, 83, dpr); }
QPixmap CardBack(qreal dpr) { return Empty(65, 88, dpr); }
QPixmap BlankCell(qreal dpr) { return Empty(58, 81, dpr); }
QPixmap Pacemaker(int, qreal dpr) { return Empty(60, 83, dpr); }
QPixmap RaceButton(int, qreal dpr) { return Empty(51, 51, dpr); }
QPixmap RaceLine(qreal dpr) { return Empty(3, 358, dpr); }
QPixmap ResultsHeading(qreal dpr) { return Empty(212, 15, dpr); }
QPixmap ClickHere(qreal dpr) { return Empty(184, 21, dpr); }
QPixmap SuitSymbol(int suit, qreal dpr) {
    static const int w[] = {0, 19, 18, 22, 20}, h[] = {0, 20, 18, 20, 18};
    return Empty(w[suit], h[suit], dpr);
}
QPixmap CheckBox(bool, qreal dpr) { return Empty(13, 13, dpr); }
QPixmap AmountButton(int, bool, qreal dpr) { return Empty(52, 17, dpr); }
QPixmap Arrow(qreal dpr) { return Empty(11, 22, dpr); }
QCursor LinkCursor() { return QCursor(Qt::PointingHandCursor); }
} // namespace Art
