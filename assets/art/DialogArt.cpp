// Placeholder bodies; the real drawing replaces them.
#include "assets/art/Art.h"

namespace Art {
static QPixmap Blank(int w, int h, qreal dpr) {
    QPixmap p(QSize(w, h) * dpr);
    p.setDevicePixelRatio(dpr);
    p.fill(Qt::lightGray);
    return p;
}
QPixmap DialogBackground(Dialog, qreal dpr) { return Blank(378, 278, dpr); }
QPixmap Splash(qreal dpr) { return Blank(440, 363, dpr); }
QPixmap Illustration(qreal dpr) { return Blank(100, 147, dpr); }
QPixmap Logo(qreal dpr) { return Blank(136, 98, dpr); }
} // namespace Art
