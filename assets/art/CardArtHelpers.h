#pragma once
// Shared drawing helpers for the cards and the small table controls (CardArt*.cpp only).
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>

namespace Art::CardKit {

// A transparent pixmap of logical size w x h at `dpr`, painted by `draw` in logical coordinates.
template <typename Draw> QPixmap Paint(int w, int h, qreal dpr, Draw&& draw) {
    QPixmap pix(QSize(w, h) * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    draw(p);
    return pix;
}

enum class Face { Sans, Serif };
QFont Font(Face face, int pixelSize, bool bold, bool condensed = false);

// The palette shared by the cards and the controls, so that they read as one set.
namespace Ink {
inline const QColor Red{196, 18, 38};
inline const QColor Black{24, 24, 32};
inline const QColor Paper{253, 251, 244};
inline const QColor Edge{62, 60, 58};
inline const QColor Gold{222, 178, 64};
inline const QColor GoldDark{140, 98, 24};
inline const QColor GoldLight{255, 236, 160};
inline const QColor Brown{92, 58, 28};
} // namespace Ink

QColor Mix(const QColor& a, const QColor& b, qreal t); // t = 0 gives a, 1 gives b

// The suit outline scaled to `box`, keeping the suit's natural proportions, centred in it.
QPainterPath SuitIn(int suit, const QRectF& box);
// Width over height at which each suit looks right.
qreal SuitAspect(int suit);

// Text centred in `box`, with an optional 1-pixel shadow offset to lift it off a busy background.
void Text(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
          const QColor& shadow = Qt::transparent, QPointF shadowOffset = {0, 1});

// A gold gradient running top to bottom over `box`, for frames, rims and trim.
QLinearGradient GoldGradient(const QRectF& box);

} // namespace Art::CardKit
