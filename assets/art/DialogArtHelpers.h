#pragma once
// Drawing pieces shared by the dialog backgrounds, the splash picture, the help illustration and the logo.
// All coordinates are logical pixels; the painter's device supplies the pixel ratio.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QString>

namespace DialogArt {

// A transparent or filled pixmap of the logical size, rendered at `dpr`.
QPixmap Canvas(int w, int h, qreal dpr, const QColor& fill = Qt::transparent);
// An antialiased painter with text antialiasing and smooth pixmap scaling.
void Prepare(QPainter& p);

QFont Serif(int px, bool bold = true, bool italic = false);
QFont Sans(int px, bool bold = true);

// The suit outline in the unit square (1 spades, 2 diamonds, 3 clubs, 4 hearts), the game's own shape when
// it is available.
QPainterPath Suit(int suit);
QColor SuitColor(int suit);
void DrawSuit(QPainter& p, int suit, const QRectF& box, qreal opacity = 1.0);

// A mitred wood frame of the given width filling `outer`, with a brass bead on its inner edge.
void DrawWoodFrame(QPainter& p, const QRectF& outer, qreal width);
// Calm parchment: a soft vignette, a recessed edge and a fine double rule `ruleInset` inside.
void DrawParchment(QPainter& p, const QRectF& r, qreal ruleInset);
// A small brass stud, used for frame corners and plaque screws.
void DrawStud(QPainter& p, const QPointF& c, qreal radius, bool slotted);

// An engraved serif title centred on `centre`, with a scroll flourish either side when `flourishes`.
void DrawTitle(QPainter& p, const QPointF& centre, const QString& text, int px, bool flourishes = true);
// A horizontal rule tapering to both ends with a diamond in the middle.
void DrawOrnamentRule(QPainter& p, const QPointF& centre, qreal halfWidth);
// Faint italic caption centred in `box`.
void DrawCaption(QPainter& p, const QRectF& box, const QString& text, Qt::Alignment align = Qt::AlignCenter);
// A thin rule fading out at both ends.
void DrawFadingRule(QPainter& p, qreal x1, qreal x2, qreal y, qreal alpha = 1.0);
// The mount around a picture laid on top later: a plain brass plate with a recessed shadow.
void DrawPlateMount(QPainter& p, const QRectF& plate);
// A lighter panel with a thin border, to gather controls.
void DrawPanel(QPainter& p, const QRectF& r);

// A playing card ace of the suit in `box` (upright; rotate the painter for tilt).
void DrawAce(QPainter& p, const QRectF& box, int suit);
// A gold horseshoe opening upwards, centred on `c` with outer radius `r`.
void DrawHorseshoe(QPainter& p, const QPointF& c, qreal r);
// A four-pointed sparkle.
void DrawSparkle(QPainter& p, const QPointF& c, qreal r, const QColor& color);
// A trophy cup on a plinth, centred horizontally on `cx`, spanning `top`..`bottom`.
void DrawTrophy(QPainter& p, qreal cx, qreal top, qreal bottom);
// A laurel branch growing along `stem` with leaves on both sides.
void DrawLaurel(QPainter& p, const QPainterPath& stem, int leaves, qreal leafLength);

} // namespace DialogArt
