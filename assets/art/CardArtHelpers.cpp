/*
 * Shared painting helpers for the cards and the table controls: fonts of fixed family and pixel
 * size, colour blending, suit outlines fitted to a box, centred text with an optional offset
 * shadow, and a gold gradient. Every function takes all it needs as arguments and keeps no state
 * between calls. Text saves and restores the painter, so the caller's pen and font survive.
 */
#include "assets/art/CardArtHelpers.h"

#include "assets/art/Art.h"

#include <QLinearGradient>

namespace Art::CardKit {

QFont Font(Face face, int pixelSize, bool bold, bool condensed) {
    // Named explicitly and sized in pixels so the cards look the same on every machine.
    QFont f(face == Face::Serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (condensed) f.setStretch(QFont::Condensed);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Blends every channel in floating point, alpha included; t = 0.5 between black and white gives
// mid grey.
QColor Mix(const QColor& a, const QColor& b, qreal t) {
    auto lerp = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

qreal SuitAspect(int suit) {
    // Indexed directly by suit, so suit must be 0 to 4.
    static const qreal aspect[] = {1.0, 0.88, 0.78, 1.0, 1.04};
    return aspect[suit];
}

QPainterPath SuitIn(int suit, const QRectF& box) {
    // Fit the suit's own proportions inside the box.
    const qreal a = SuitAspect(suit);
    qreal w = box.width(), h = box.height();
    // Shrinks whichever side is too long: a 20 x 20 box with aspect 0.78 keeps h = 20 and narrows
    // w to 15.6, leaving 2.2 on each side.
    if (w / h > a)
        w = h * a;
    else
        h = w / a;
    const QRectF r(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
    QTransform t;
    t.translate(r.left(), r.top());
    t.scale(r.width(), r.height());
    return t.map(SuitPath(suit));
}

void Text(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
          const QColor& shadow, QPointF shadowOffset) {
    p.save();
    p.setFont(font);
    // A fully transparent shadow, which is the default, skips the second draw.
    if (shadow.alpha() > 0) {
        p.setPen(shadow);
        p.drawText(box.translated(shadowOffset), Qt::AlignCenter, text);
    }
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

QLinearGradient GoldGradient(const QRectF& box) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0.0, Ink::GoldLight);
    g.setColorAt(0.45, Ink::Gold);
    g.setColorAt(1.0, Ink::GoldDark);
    return g;
}

} // namespace Art::CardKit
