/*
 * Paints the ornamental pieces used in dialog backgrounds and pictures through a QPainter: wood
 * frames, parchment, titles, rules, playing cards, a horseshoe, a trophy, laurel and sparkles.
 * Each Draw function saves the painter on entry and restores it on exit, so callers can chain
 * calls on one painter without pen, brush, clip, opacity or transform leaking between them. Canvas
 * gives a pixmap that stays w by h logical pixels at any ratio, and Prepare turns on the render
 * hints the curves and text depend on. Suit shapes and colours come from Art and are drawn in a
 * unit square scaled to a box.
 */
#include "assets/art/DialogArtHelpers.h"

#include "assets/art/Art.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace DialogArt {

namespace {
// Shared palette: kInk colours titles and the centre diamond of DrawOrnamentRule, kFaintInk the
// captions, flourishes and ornament lenses, and the three brass tones feed BrassGradient, the
// studs and the horseshoe.
const QColor kInk(0x6e, 0x1f, 0x12);      // titles: deep oxblood
const QColor kFaintInk(0x86, 0x66, 0x42); // captions and rules
const QColor kBrassLight(0xf6, 0xe2, 0x96);
const QColor kBrass(0xc9, 0x9e, 0x44);
const QColor kBrassDark(0x7a, 0x57, 0x18);

// The ends run from kBrassLight to kBrassDark, and the two close stops at 0.45 and 0.55 put a
// sharp step in the middle of the run. Used for the frame bead and the trophy plate.
QLinearGradient BrassGradient(const QPointF& a, const QPointF& b) {
    QLinearGradient g(a, b);
    g.setColorAt(0.0, kBrassLight);
    g.setColorAt(0.45, kBrass);
    g.setColorAt(0.55, QColor(0xb3, 0x88, 0x34));
    g.setColorAt(1.0, kBrassDark);
    return g;
}

} // namespace

// The backing store is sized in device pixels and then given the ratio, so painters see a w by h
// logical surface; 300 by 200 at dpr 2 gives a 600 by 400 pixmap. QSize times a qreal rounds each
// side.
QPixmap Canvas(int w, int h, qreal dpr, const QColor& fill) {
    QPixmap pix(QSize(w, h) * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(fill);
    return pix;
}

// Turns these three hints on and leaves any other hints the painter already has as they are.
void Prepare(QPainter& p) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// Pixel sizes, not point sizes, so text keeps its size against the logical-pixel geometry whatever
// the screen's DPI; Qt substitutes another family if this one is not installed.
QFont Serif(int px, bool bold, bool italic) {
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont Sans(int px, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QPainterPath Suit(int suit) {
    return Art::SuitPath(suit);
}

QColor SuitColor(int suit) {
    return Art::SuitColor(suit);
}

// Maps the unit-square suit path onto box by translating to its top left and scaling by its size,
// so a box that is not square stretches the shape. Opacity multiplies the painter's current
// opacity, so 0.5 inside a layer already at 0.5 draws at 0.25.
void DrawSuit(QPainter& p, int suit, const QRectF& box, qreal opacity) {
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.translate(box.topLeft());
    p.scale(box.width(), box.height());
    p.setPen(Qt::NoPen);
    p.setBrush(SuitColor(suit));
    p.drawPath(Suit(suit));
    p.restore();
}

// The radial gradient's centre is offset up and left by 0.35 radius and it reaches 1.4 radius, so
// the lower right of the disc falls in the darker stops. The optional slot runs diagonally through
// the centre with round caps, 0.28 radius wide but never under 0.8.
void DrawStud(QPainter& p, const QPointF& c, qreal radius, bool slotted) {
    p.save();
    QRadialGradient g(c - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    g.setColorAt(0.0, QColor(0xff, 0xf4, 0xc4));
    g.setColorAt(0.4, kBrass);
    g.setColorAt(1.0, kBrassDark);
    p.setBrush(g);
    p.setPen(QPen(QColor(0x3c, 0x28, 0x0c), 0.8));
    p.drawEllipse(c, radius, radius);
    if (slotted) {
        p.setPen(QPen(QColor(0x4a, 0x33, 0x10), qMax(0.8, radius * 0.28), Qt::SolidLine, Qt::RoundCap));
        const QPointF d(radius * 0.55, -radius * 0.35);
        p.drawLine(c - d, c + d);
    }
    p.restore();
}

// The frame is four trapezoids between o and o inset by f, each clipped to its own shape so its
// gradient and grain stop at the mitre lines. Every side gets the same cross-wise gradient, then
// grain strokes, then a light or dark wash, before the edge lines, brass bead and corner studs are
// drawn over all four.
void DrawWoodFrame(QPainter& p, const QRectF& o, qreal f) {
    p.save();
    const QRectF in = o.adjusted(f, f, -f, -f);
    struct Side {
        QPolygonF shape;
        QPointF outer, inner; // gradient runs across the frame width
        qreal light;          // light from the top left: positive brightens
        bool horizontal;
    };
    // Order is top, left, bottom, right; positive light on top and left and negative on bottom and
    // right. The gradient points set only the coordinate across the side and leave the other at 0,
    // which suffices because a linear gradient varies only along its axis.
    const Side sides[] = {
        {QPolygonF({o.topLeft(), o.topRight(), in.topRight(), in.topLeft()}),
         {0, o.top()},
         {0, in.top()},
         0.10,
         true},
        {QPolygonF({o.topLeft(), o.bottomLeft(), in.bottomLeft(), in.topLeft()}),
         {o.left(), 0},
         {in.left(), 0},
         0.04,
         false},
        {QPolygonF({o.bottomLeft(), o.bottomRight(), in.bottomRight(), in.bottomLeft()}),
         {0, o.bottom()},
         {0, in.bottom()},
         -0.18,
         true},
        {QPolygonF({o.topRight(), o.bottomRight(), in.bottomRight(), in.topRight()}),
         {o.right(), 0},
         {in.right(), 0},
         -0.12,
         false},
    };
    // One generator serves all four sides in turn, so each side's grain depends on how many values
    // the sides before it drew; reordering sides or adding a bounded call changes every later
    // stroke.
    QRandomGenerator grain(20240611); // fixed seed: the same grain on every run
    for (const Side& s : sides) {
        QLinearGradient g(s.outer, s.inner);
        g.setColorAt(0.0, QColor(0x4a, 0x27, 0x10));
        g.setColorAt(0.18, QColor(0x8a, 0x55, 0x2a));
        g.setColorAt(0.55, QColor(0x6e, 0x3f, 0x1c));
        g.setColorAt(1.0, QColor(0x3e, 0x20, 0x0c));
        QPainterPath clip;
        clip.addPolygon(s.shape);
        clip.closeSubpath();
        p.save();
        p.setClipPath(clip);
        // The clip set just before matters for the grain: its strokes span the full outer length
        // and would otherwise spill over the neighbouring sides.
        p.fillPath(clip, g);
        // Grain: long gently waving strokes along the piece of wood.
        const qreal len = s.horizontal ? o.width() : o.height();
        // start is the outer edge coordinate across the side and dir points inward: for the top
        // side start is o.top() and dir is 1 because in.top() is larger; for the bottom dir is -1.
        const qreal start = s.horizontal ? s.outer.y() : s.outer.x();
        const qreal dir = (s.horizontal ? s.inner.y() : s.inner.x()) > start ? 1 : -1;
        // About 1.6 strokes per pixel of frame width, truncated: a 10 px frame gets 16. Each lies
        // 0.8 up to f - 0.8 px in from the outer edge, since bounded gives values from 0 up to but
        // not including f - 1.6, with amplitude 0.3 to 1.2 and a random phase.
        for (int i = 0; i < int(f * 1.6); ++i) {
            const qreal across = start + dir * (0.8 + grain.bounded(f - 1.6));
            const qreal phase = grain.bounded(6.28);
            const qreal amp = 0.3 + grain.bounded(0.9);
            QPainterPath line;
            // A point every 6 px along the outer length; the period term grows with amp, so wider
            // waves are also longer: amp 1.0 gives sin(t / 50), a wavelength of about 314 px.
            for (qreal t = 0; t <= len; t += 6) {
                const qreal w = across + amp * qSin(t / (30 + 20 * amp) + phase);
                const QPointF pt = s.horizontal ? QPointF(o.left() + t, w) : QPointF(w, o.top() + t);
                if (t == 0)
                    line.moveTo(pt);
                else
                    line.lineTo(pt);
            }
            // On average two strokes in three are dark, with alpha 50 to 89; the rest use a fixed
            // pale colour. The extra bounded(40) is drawn only for dark strokes, which also shifts
            // the sequence.
            const bool dark = grain.bounded(3) != 0;
            p.setPen(QPen(
                dark ? QColor(0x2a, 0x14, 0x05, 50 + grain.bounded(40)) : QColor(0xc0, 0x84, 0x4c, 40), 0.7));
            p.setBrush(Qt::NoBrush);
            p.drawPath(line);
        }
        // The light value becomes a flat wash: 0.10 is a warm tint at alpha 25, -0.18 black at
        // alpha 45.
        p.fillPath(clip, s.light > 0 ? QColor(255, 240, 210, int(s.light * 255))
                                     : QColor(0, 0, 0, int(-s.light * 255)));
        p.restore();
    }
    // Mitre joints and the outer edge.
    p.setPen(QPen(QColor(0x24, 0x10, 0x04, 170), 0.8));
    // Each diagonal joins an outer corner to the matching inner corner, marking the mitres between
    // the four sides.
    p.drawLine(o.topLeft(), in.topLeft());
    p.drawLine(o.topRight(), in.topRight());
    p.drawLine(o.bottomLeft(), in.bottomLeft());
    p.drawLine(o.bottomRight(), in.bottomRight());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1e, 0x0d, 0x03), 1.0));
    // The half-pixel inset centres the 1 px outline on the pixels just inside o, so none of it
    // falls outside the frame rectangle.
    p.drawRect(o.adjusted(0.5, 0.5, -0.5, -0.5));
    // Brass bead along the inner edge.
    const QRectF bead = in.adjusted(-1.5, -1.5, 1.5, 1.5);
    p.setPen(QPen(QBrush(BrassGradient(bead.topLeft(), bead.bottomRight())), 2.2));
    p.drawRect(bead);
    p.setPen(QPen(QColor(0x2e, 0x1a, 0x06, 200), 0.8));
    p.drawRect(in.adjusted(-0.2, -0.2, 0.2, 0.2));
    // Studs sit in the middle of each corner square, f / 2 in from both outer edges, with radius
    // 0.26 f; drawn last, they cover the mitre line ends.
    const qreal r = f * 0.26;
    for (const QPointF c :
         {o.topLeft() + QPointF(f / 2, f / 2), o.topRight() + QPointF(-f / 2, f / 2),
          o.bottomLeft() + QPointF(f / 2, -f / 2), o.bottomRight() + QPointF(-f / 2, -f / 2)})
        DrawStud(p, c, r, false);
    p.restore();
}

// The vignette is centred a tenth of the height above the middle with radius 0.72 of the longer
// side, so the paper is lightest slightly high and darkens outward; a 400 by 300 rect gets radius
// 288.
void DrawParchment(QPainter& p, const QRectF& r, qreal ruleInset) {
    p.save();
    QRadialGradient g(r.center() - QPointF(0, r.height() * 0.1), qMax(r.width(), r.height()) * 0.72);
    g.setColorAt(0.0, QColor(0xfb, 0xf4, 0xe0));
    g.setColorAt(0.7, QColor(0xf4, 0xe8, 0xca));
    g.setColorAt(1.0, QColor(0xe6, 0xd2, 0xa6));
    p.fillRect(r, g);
    // A soft shadow inside the frame so the parchment sits below it.
    const qreal s = 7;
    const QColor dark(0x5a, 0x3a, 0x14, 70), clear(0x5a, 0x3a, 0x14, 0);
    // edge fills one band with a gradient from the shadow colour at a to clear at b, so a must lie
    // on the band's outer side and b on its inner side.
    auto edge = [&](const QRectF& band, QPointF a, QPointF b) {
        QLinearGradient e(a, b);
        e.setColorAt(0, dark);
        e.setColorAt(1, clear);
        p.fillRect(band, e);
    };
    edge(QRectF(r.left(), r.top(), r.width(), s), r.topLeft(), r.topLeft() + QPointF(0, s));
    edge(QRectF(r.left(), r.top(), s, r.height()), r.topLeft(), r.topLeft() + QPointF(s, 0));
    edge(QRectF(r.left(), r.bottom() - s / 2, r.width(), s / 2), r.bottomLeft(),
         r.bottomLeft() - QPointF(0, s / 2));
    edge(QRectF(r.right() - s / 2, r.top(), s / 2, r.height()), r.topRight(),
         r.topRight() - QPointF(s / 2, 0));
    // Double rule with small diamonds at the corners.
    const QRectF outerRule = r.adjusted(ruleInset, ruleInset, -ruleInset, -ruleInset);
    const QRectF innerRule = outerRule.adjusted(3, 3, -3, -3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9a, 0x76, 0x46, 170), 1.0));
    p.drawRect(outerRule);
    p.setPen(QPen(QColor(0x9a, 0x76, 0x46, 110), 0.6));
    p.drawRect(innerRule);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8a, 0x62, 0x30, 200));
    for (const QPointF c :
         {outerRule.topLeft(), outerRule.topRight(), outerRule.bottomLeft(), outerRule.bottomRight()}) {
        QPolygonF d({c + QPointF(0, -3.2), c + QPointF(3.2, 0), c + QPointF(0, 3.2), c + QPointF(-3.2, 0)});
        p.drawPolygon(d);
    }
    p.restore();
}

// Two tapered lenses run from 6 px either side of c out to hw, each ending in a dot 2.5 px beyond,
// and the centre diamond covers the gap. Each lens edge is a quadratic with its control 1.1 px off
// the line, so the lens is at most 1.1 px thick and narrows to points.
void DrawOrnamentRule(QPainter& p, const QPointF& c, qreal hw) {
    p.save();
    p.setPen(Qt::NoPen);
    QColor col = kFaintInk;
    for (int side : {-1, 1}) {
        QPainterPath lens;
        const qreal x0 = c.x() + side * 6, x1 = c.x() + side * hw;
        lens.moveTo(x0, c.y());
        lens.quadTo((x0 + x1) / 2, c.y() - 1.1, x1, c.y());
        lens.quadTo((x0 + x1) / 2, c.y() + 1.1, x0, c.y());
        p.fillPath(lens, col);
        p.setBrush(col);
        p.drawEllipse(QPointF(x1 + side * 2.5, c.y()), 1.1, 1.1);
        p.setBrush(Qt::NoBrush);
    }
    p.setBrush(kInk);
    p.drawPolygon(
        QPolygonF({c + QPointF(0, -3.5), c + QPointF(3.5, 0), c + QPointF(0, 3.5), c + QPointF(-3.5, 0)}));
    p.restore();
}

// The text is centred by measuring its advance and building a box one line high and 4 px wider on
// each side around c. The highlight drawn first, 1 px lower, stays visible only below the dark
// letters.
void DrawTitle(QPainter& p, const QPointF& c, const QString& text, int px, bool flourishes) {
    p.save();
    const QFont font = Serif(px);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const qreal w = fm.horizontalAdvance(text);
    const QRectF box(c.x() - w / 2 - 4, c.y() - fm.height() / 2, w + 8, fm.height());
    // Engraved: a pale highlight below the dark letters.
    p.setPen(QColor(0xff, 0xfb, 0xee, 220));
    p.drawText(box.translated(0, 1), Qt::AlignCenter, text);
    p.setPen(kInk);
    p.drawText(box, Qt::AlignCenter, text);
    if (flourishes) {
        // Each flourish starts 10 px beyond the text and reaches up to 56 px; once the text is
        // wider than 188 px the reach shrinks so the tip stays at 160 px from the centre.
        const qreal gap = 10, reach = qMin<qreal>(56, 150 - w / 2);
        const qreal y = c.y() + fm.ascent() * 0.08;
        for (int side : {-1, 1}) {
            const qreal x0 = c.x() + side * (w / 2 + gap);
            const qreal x1 = x0 + side * reach;
            QPainterPath curl;
            curl.moveTo(x0, y);
            curl.cubicTo(x0 + side * reach * 0.35, y - 5, x0 + side * reach * 0.6, y + 4, x1, y);
            // The second cubic turns the end back over itself into a small curl above the line;
            // the dot at x0 - side * 2 sits on the text side of the flourish's start.
            curl.cubicTo(x1 + side * 4, y - 3, x1 + side * 1, y - 7, x1 - side * 3, y - 4);
            p.setPen(QPen(kFaintInk, 1.1, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(curl);
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(x0 - side * 2, y), 1.6, 1.6);
        }
    }
    p.restore();
}

// Vertical centring is always added to align, so a caller chooses only the horizontal placement.
void DrawCaption(QPainter& p, const QRectF& box, const QString& text, Qt::Alignment align) {
    p.save();
    p.setFont(Serif(11, false, true));
    p.setPen(kFaintInk);
    p.drawText(box, align | Qt::AlignVCenter, text);
    p.restore();
}

// The fade runs from clear at x1 to full strength between 12% and 88% and back to clear at x2.
// alpha scales the full alpha of 150, so 0.5 gives 75.
void DrawFadingRule(QPainter& p, qreal x1, qreal x2, qreal y, qreal alpha) {
    p.save();
    QLinearGradient g(x1, 0, x2, 0);
    QColor c(0x9a, 0x76, 0x46, int(150 * alpha));
    QColor none = c;
    none.setAlpha(0);
    g.setColorAt(0, none);
    g.setColorAt(0.12, c);
    g.setColorAt(0.88, c);
    g.setColorAt(1, none);
    p.setPen(QPen(QBrush(g), 0.8));
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    p.restore();
}

// Four translucent rounded rects from 4 px out to 1 px out overlap, so the shadow darkens toward
// the plate; each is shifted 1 px down, so more of it shows below than above. A dark 1 px border
// and the sheen then cover the middle.
void DrawPlateMount(QPainter& p, const QRectF& plate) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 4; i >= 1; --i) { // soft recess shadow
        p.setBrush(QColor(0x4a, 0x2e, 0x10, 16));
        p.drawRoundedRect(plate.adjusted(-i, -i + 1, i, i + 1), i, i);
    }
    p.setBrush(QColor(0x3a, 0x22, 0x0a));
    p.drawRect(plate.adjusted(-1, -1, 1, 1));
    // Plain brushed brass, the same sheen as the header pictures, in case one is missing.
    QLinearGradient sheen(plate.topLeft(), plate.bottomLeft());
    sheen.setColorAt(0.0, QColor(0xfc, 0xef, 0xb8));
    sheen.setColorAt(0.4, QColor(0xe6, 0xc4, 0x6c));
    sheen.setColorAt(0.63, QColor(0xd4, 0xa9, 0x4c));
    sheen.setColorAt(1.0, QColor(0xa8, 0x7c, 0x2a));
    p.fillRect(plate, sheen);
    p.restore();
}

// The fill is translucent, so whatever was painted underneath shows through the panel.
void DrawPanel(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(QColor(0x9a, 0x76, 0x46, 150), 0.9));
    p.setBrush(QColor(0xff, 0xfc, 0xf2, 120));
    p.drawRoundedRect(r, 6, 6);
    p.restore();
}

// Sizes are fractions of the card width: corner radius 9%, centre pip 46% wide and raised by 2% of
// the height. The second loop pass rotates the painter 180 degrees about the card centre and
// repeats the same corner, which places the copy bottom right and upside down.
void DrawAce(QPainter& p, const QRectF& b, int suit) {
    p.save();
    const qreal rad = b.width() * 0.09;
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), qMax(0.6, b.width() / 60)));
    QLinearGradient face(b.topLeft(), b.bottomRight());
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(0xee, 0xea, 0xe0));
    p.setBrush(face);
    p.drawRoundedRect(b, rad, rad);
    const qreal pip = b.width() * 0.46;
    DrawSuit(p, suit, QRectF(b.center() - QPointF(pip / 2, pip / 2 + b.height() * 0.02), QSizeF(pip, pip)));
    // Corner index: the letter over a small pip, repeated upside down.
    const qreal ch = b.width() * 0.2;
    // The font is never under 4 px; a 50 px wide card gives ch 10, an 11 px letter and a 7.6 px
    // pip below it.
    p.setFont(Serif(qMax(4, int(ch * 1.1))));
    p.setPen(SuitColor(suit));
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn) {
            p.translate(b.center());
            p.rotate(180);
            p.translate(-b.center());
        }
        const QRectF letter(b.left() + b.width() * 0.04, b.top() + b.height() * 0.03, ch * 1.2, ch * 1.3);
        p.drawText(letter, Qt::AlignCenter, QStringLiteral("A"));
        DrawSuit(p, suit, QRectF(letter.center().x() - ch * 0.38, letter.bottom(), ch * 0.76, ch * 0.76));
        p.restore();
    }
    p.restore();
}

// The arc lies on the middle of the band: mid is r less half the band, so stroking it band wide
// reaches exactly r outside. Starting at 122 degrees and sweeping 296 counter-clockwise, it ends
// at 58 degrees, leaving a 64 degree gap centred on the top.
void DrawHorseshoe(QPainter& p, const QPointF& c, qreal r) {
    p.save();
    const qreal band = r * 0.36;
    const qreal mid = r - band / 2;
    QPainterPath arc;
    const QRectF ring(c.x() - mid, c.y() - mid, 2 * mid, 2 * mid);
    arc.arcMoveTo(ring, 122);
    arc.arcTo(ring, 122, 296);
    QPainterPathStroker st;
    st.setWidth(band);
    st.setCapStyle(Qt::FlatCap);
    st.setJoinStyle(Qt::RoundJoin);
    // simplified merges overlapping parts of the stroke outline into one before the heels are
    // united onto it.
    QPainterPath shoe = st.createStroke(arc).simplified();
    // Heels: small squared calkins at the two ends.
    for (qreal t : {0.0, 1.0}) {
        const QPointF end = arc.pointAtPercent(t);
        QPainterPath heel;
        heel.addRoundedRect(QRectF(end.x() - band * 0.58, end.y() - band * 0.35, band * 1.16, band * 0.5),
                            band * 0.15, band * 0.15);
        shoe = shoe.united(heel);
    }
    // Drop shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    // The shadow is the same shape shifted right 4% and down 7% of r, drawn first so the shoe
    // covers all but its lower right rim.
    p.drawPath(shoe.translated(r * 0.04, r * 0.07));
    QLinearGradient g(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    g.setColorAt(0.0, kBrassLight);
    g.setColorAt(0.4, QColor(0xe0, 0xb4, 0x50));
    g.setColorAt(0.75, kBrass);
    g.setColorAt(1.0, kBrassDark);
    p.setBrush(g);
    p.setPen(QPen(QColor(0x5a, 0x3c, 0x0c), qMax(0.7, r * 0.035)));
    p.drawPath(shoe);
    // Groove and nail holes along the middle of the band.
    QPainterPath groove;
    // The groove ring is 5% of the band larger than the centre ring and sweeps 128 to 412 degrees,
    // 6 degrees shorter than the shoe at each end so it stops before the heels. The six hole
    // positions are symmetric about 0.5, three each side of the bottom.
    const QRectF gRing = ring.adjusted(-band * 0.05, -band * 0.05, band * 0.05, band * 0.05);
    groove.arcMoveTo(gRing, 128);
    groove.arcTo(gRing, 128, 284);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x8a, 0x62, 0x1c, 150), qMax(0.6, band * 0.14), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(groove);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0x28, 0x0a));
    for (qreal t : {0.08, 0.24, 0.4, 0.6, 0.76, 0.92}) {
        const QPointF h = groove.pointAtPercent(t);
        p.drawEllipse(h, band * 0.13, band * 0.13);
    }
    p.restore();
}

// Four quadratics join the points at distance r above, right, below and left of c, each pulled
// inward by a control point only 0.22 r out on the diagonal, giving concave sides and sharp tips.
void DrawSparkle(QPainter& p, const QPointF& c, qreal r, const QColor& color) {
    p.save();
    QPainterPath s;
    const qreal k = r * 0.22;
    s.moveTo(c.x(), c.y() - r);
    s.quadTo(c.x() + k, c.y() - k, c.x() + r, c.y());
    s.quadTo(c.x() + k, c.y() + k, c.x(), c.y() + r);
    s.quadTo(c.x() - k, c.y() + k, c.x() - r, c.y());
    s.quadTo(c.x() - k, c.y() - k, c.x(), c.y() - r);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(s);
    p.restore();
}

// Every proportion derives from h, so the cup scales evenly: rim half-width 0.27 h, bowl ending at
// half the height, stem at 67%, foot at 74%, plinth filling the rest. With top 0 and bottom 200:
// rimW 54, bowl bottom 100, foot bottom 148.
void DrawTrophy(QPainter& p, qreal cx, qreal top, qreal bottom) {
    p.save();
    const qreal h = bottom - top;
    const qreal rimY = top + h * 0.06, rimW = h * 0.27, rimH = h * 0.055;
    const qreal bowlBottom = top + h * 0.5;
    const qreal stemBottom = top + h * 0.67;
    const qreal footBottom = top + h * 0.74;
    const QColor outline(0x5a, 0x3c, 0x0c);
    // The gold gradient runs across the rim width only, and handles, bowl and stem share it, so
    // their highlights line up vertically.
    QLinearGradient gold(cx - rimW, 0, cx + rimW, 0);
    gold.setColorAt(0.0, QColor(0x8a, 0x62, 0x14));
    gold.setColorAt(0.28, QColor(0xfb, 0xe6, 0x8c));
    gold.setColorAt(0.45, QColor(0xe2, 0xb6, 0x44));
    gold.setColorAt(0.8, QColor(0xb0, 0x82, 0x22));
    gold.setColorAt(1.0, QColor(0x6e, 0x4c, 0x0e));

    // Handles behind the bowl.
    for (int side : {-1, 1}) {
        QPainterPath handle;
        handle.moveTo(cx + side * rimW * 0.92, rimY + rimH * 1.2);
        handle.cubicTo(cx + side * rimW * 1.6, rimY, cx + side * rimW * 1.55, bowlBottom - h * 0.12,
                       cx + side * rimW * 0.45, bowlBottom - h * 0.04);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(outline, h * 0.05, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(handle);
        p.setPen(QPen(QBrush(gold), h * 0.03, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(handle);
    }
    // Bowl.
    QPainterPath bowl;
    bowl.moveTo(cx - rimW, rimY);
    bowl.cubicTo(cx - rimW, bowlBottom - h * 0.16, cx - rimW * 0.45, bowlBottom, cx - rimW * 0.12,
                 bowlBottom);
    bowl.lineTo(cx + rimW * 0.12, bowlBottom);
    bowl.cubicTo(cx + rimW * 0.45, bowlBottom, cx + rimW, bowlBottom - h * 0.16, cx + rimW, rimY);
    // Sweeping -180 from angle 0 traces the lower half of the rim ellipse from right to left,
    // ending at the bowl's start point; the full ellipse drawn next shows the opening over the top
    // half.
    bowl.arcTo(QRectF(cx - rimW, rimY - rimH / 2, 2 * rimW, rimH), 0, -180);
    p.setPen(QPen(outline, 1.0));
    p.setBrush(gold);
    p.drawPath(bowl);
    // The opening: darker gold inside the rim.
    QLinearGradient inside(0, rimY - rimH / 2, 0, rimY + rimH / 2);
    inside.setColorAt(0, QColor(0x6a, 0x48, 0x0c));
    inside.setColorAt(1, QColor(0xc0, 0x92, 0x30));
    p.setBrush(inside);
    p.drawEllipse(QRectF(cx - rimW, rimY - rimH / 2, 2 * rimW, rimH));
    // A gleam down the left of the bowl.
    QPainterPath gleam;
    gleam.moveTo(cx - rimW * 0.7, rimY + rimH);
    gleam.cubicTo(cx - rimW * 0.72, rimY + h * 0.2, cx - rimW * 0.5, bowlBottom - h * 0.08, cx - rimW * 0.3,
                  bowlBottom - h * 0.04);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 240, 150), h * 0.018, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(gleam);
    // A medallion with a spade on the bowl.
    const QPointF med(cx, rimY + h * 0.17);
    const qreal mr = h * 0.085;
    p.setPen(QPen(outline, 0.9));
    QRadialGradient mg(med - QPointF(mr / 3, mr / 3), mr * 1.3);
    mg.setColorAt(0, QColor(0xff, 0xf6, 0xd0));
    mg.setColorAt(1, QColor(0xd6, 0xa8, 0x3c));
    p.setBrush(mg);
    p.drawEllipse(med, mr, mr);
    DrawSuit(p, 1, QRectF(med.x() - mr * 0.55, med.y() - mr * 0.58, mr * 1.1, mr * 1.1));
    // Stem, knop and foot.
    QPainterPath stem;
    stem.moveTo(cx - rimW * 0.12, bowlBottom);
    stem.cubicTo(cx - rimW * 0.08, stemBottom - h * 0.06, cx - rimW * 0.1, stemBottom - h * 0.02,
                 cx - rimW * 0.45, footBottom);
    stem.lineTo(cx + rimW * 0.45, footBottom);
    stem.cubicTo(cx + rimW * 0.1, stemBottom - h * 0.02, cx + rimW * 0.08, stemBottom - h * 0.06,
                 cx + rimW * 0.12, bowlBottom);
    stem.closeSubpath();
    p.setPen(QPen(outline, 1.0));
    p.setBrush(gold);
    p.drawPath(stem);
    // The knop is a small ellipse 6% of h below the bowl, and the foot a rounded bar 1.2 rimW wide
    // straddling footBottom.
    p.drawEllipse(QPointF(cx, bowlBottom + h * 0.06), rimW * 0.2, h * 0.022);
    p.drawRoundedRect(QRectF(cx - rimW * 0.6, footBottom - h * 0.012, rimW * 1.2, h * 0.03), 2, 2);
    // Plinth of dark wood with a brass plate.
    const QRectF plinth(cx - rimW * 0.85, footBottom + h * 0.018, rimW * 1.7,
                        bottom - footBottom - h * 0.018);
    QLinearGradient wood(plinth.topLeft(), plinth.topRight());
    wood.setColorAt(0, QColor(0x3a, 0x1e, 0x0a));
    wood.setColorAt(0.35, QColor(0x7a, 0x46, 0x20));
    wood.setColorAt(1, QColor(0x30, 0x18, 0x08));
    p.setPen(QPen(QColor(0x22, 0x10, 0x04), 1.0));
    p.setBrush(wood);
    p.drawRect(plinth);
    const QRectF plate = plinth.adjusted(plinth.width() * 0.18, plinth.height() * 0.28,
                                         -plinth.width() * 0.18, -plinth.height() * 0.28);
    p.setBrush(BrassGradient(plate.topLeft(), plate.bottomLeft()));
    p.setPen(QPen(QColor(0x3c, 0x28, 0x0a), 0.7));
    p.drawRect(plate);
    p.setFont(Serif(qMax(6, int(plate.height() * 0.78))));
    p.setPen(QColor(0x3c, 0x26, 0x08));
    p.drawText(plate, Qt::AlignCenter, QStringLiteral("1st"));
    p.restore();
}

// Leaves sit evenly from 6% to 96% of the stem: six leaves at 0.06, 0.24, 0.42, 0.60, 0.78, 0.96;
// a single leaf at 0.06. Each point gets a pair angled 38 degrees either side of the stem's
// direction.
void DrawLaurel(QPainter& p, const QPainterPath& stem, int leaves, qreal len) {
    p.save();
    const QColor dark(0x2c, 0x56, 0x1c), light(0x7c, 0xb0, 0x4e), vein(0x24, 0x44, 0x16, 170);
    p.setPen(QPen(dark, len * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    // One leaf shape serves every leaf: it lies along +x from the origin to its tip at len and is
    // at most about 0.18 len from the axis, so translating, rotating and scaling the painter
    // places each copy.
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(len * 0.3, -len * 0.26, len * 0.75, -len * 0.22, len, 0);
    leaf.cubicTo(len * 0.75, len * 0.22, len * 0.3, len * 0.26, 0, 0);
    for (int i = 0; i < leaves; ++i) {
        const qreal t = 0.06 + 0.9 * i / qMax(1, leaves - 1);
        const QPointF at = stem.pointAtPercent(t);
        const qreal angle = -stem.angleAtPercent(t); // Qt gives counter-clockwise degrees
        const qreal scale = 1.0 - 0.35 * t;          // leaves shrink towards the tip
        for (int side : {-1, 1}) {
            p.save();
            p.translate(at);
            p.rotate(angle + side * 38);
            p.scale(scale, scale);
            QLinearGradient g(0, -len * 0.2, 0, len * 0.2);
            g.setColorAt(0, side < 0 ? light : QColor(0x5a, 0x92, 0x38));
            g.setColorAt(1, dark);
            p.setPen(QPen(dark, 0.7));
            p.setBrush(g);
            p.drawPath(leaf);
            p.setPen(QPen(vein, 0.5));
            p.drawLine(QPointF(len * 0.1, 0), QPointF(len * 0.85, 0));
            p.restore();
        }
    }
    // A berry or two near the base.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9c, 0x22, 0x1a));
    // The stem's stroke width and the berry's size both follow len, 0.12 len and 0.14 len
    // respectively.
    p.drawEllipse(stem.pointAtPercent(0.3) + QPointF(len * 0.15, len * 0.1), len * 0.14, len * 0.14);
    p.restore();
}

} // namespace DialogArt
