// The playing cards: suit outlines, faces, the horse aces, the pacemaker, the back and the empty slot.
#include "assets/art/Art.h"
#include "assets/art/ArtCache.h"
#include "assets/art/CardArtHelpers.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <array>
#include <vector>

namespace Art {
using namespace CardKit;

namespace {

// The logical size of every face and pacemaker, matching the 60 x 83 that Art.h promises for Card
// and Pacemaker; all face coordinates below are in these units, whatever the ratio.
constexpr int CardW = 60, CardH = 83;

// ---------------------------------------------------------------------------------------------
// Suit outlines. Three suits are mirror-symmetric, so only their right half is written down.

struct Seg {
    // A segment starts where the previous one ended, or at the path's start for the first, so only
    // its two controls and its end point are stored.
    QPointF c1, c2, end; // one cubic bezier; a straight line repeats its end points as controls
};

// Traces the right half from `top`, then walks the same segments backwards, mirrored across x =
// 0.5, and so comes back to `top`. The last segment must end on the axis so that the two halves
// meet. For the diamond, the right half runs (0.5,0) to (1,0.5) to (0.5,1), and the mirrored pass
// runs on to (0,0.5) and back to (0.5,0).
QPainterPath Symmetric(QPointF top, const std::vector<Seg>& rightHalf) {
    auto mirror = [](QPointF q) { return QPointF(1.0 - q.x(), q.y()); };
    QPainterPath path(top);
    for (const Seg& s : rightHalf)
        path.cubicTo(s.c1, s.c2, s.end);
    // Counts i down from size-1 to 0 without an unsigned index ever wrapping below zero.
    for (size_t i = rightHalf.size(); i-- > 0;) {
        // The start of segment i is the end of its mirrored, reversed copy.
        const QPointF from = i ? rightHalf[i - 1].end : top;
        // A cubic run backwards swaps its two controls, so c2 comes before c1 here.
        path.cubicTo(mirror(rightHalf[i].c2), mirror(rightHalf[i].c1), mirror(from));
    }
    path.closeSubpath();
    return path;
}

// The club: three round leaves joined by true arcs, on a flared stem.
QPainterPath ClubPath() {
    // Leaves of radius 0.25 are 0.5 across: the top leaf spans x 0.25..0.75, and the side leaves,
    // centred at y 0.585, touch the square's left and right edges.
    constexpr qreal r = 0.25;
    const QPointF top(0.5, r), left(r, 0.585), right(1 - r, 0.585);
    // Measures angles counter-clockwise on screen, with y flipped because screen y grows downward.
    // This is the convention arcTo uses, and onCircle is its inverse.
    auto angleOf = [](QPointF c, QPointF q) {
        return qRadiansToDegrees(std::atan2(c.y() - q.y(), q.x() - c.x()));
    };
    auto onCircle = [](QPointF c, qreal deg) {
        return QPointF(c.x() + r * std::cos(qDegreesToRadians(deg)),
                       c.y() - r * std::sin(qDegreesToRadians(deg)));
    };
    // Where two equal leaves cross, on the outside of the club.
    auto outerCrossing = [](QPointF a, QPointF b) {
        // The crossings lie on the perpendicular through the midpoint, h from it. This needs the
        // centres to be at most 2r apart, or the square root gets a negative argument. For the top
        // and left leaves, len is about 0.418 and h about 0.137.
        const QPointF mid = (a + b) / 2, d = b - a;
        const qreal len = std::hypot(d.x(), d.y()), h = std::sqrt(r * r - len * len / 4);
        const QPointF n(-d.y() / len, d.x() / len);
        const QPointF p1 = mid + n * h, p2 = mid - n * h;
        const QPointF centre(0.5, 0.5);
        auto dist = [&](QPointF q) { return std::hypot(q.x() - centre.x(), q.y() - centre.y()); };
        // Of the two crossings, the one farther from the club's centre is the notch on the outside
        // of the outline.
        return dist(p1) > dist(p2) ? p1 : p2;
    };
    QPainterPath path;
    // Turns any sweep into a clockwise (negative) one in the range (-360, 0]. Going from 45 deg to
    // 90 deg gives 45, which becomes -315, so the arc takes the long way round the outside of the
    // leaf.
    auto arcClockwise = [&](QPointF c, QPointF from, QPointF to) {
        const qreal start = angleOf(c, from);
        qreal sweep = angleOf(c, to) - start;
        while (sweep > 0)
            sweep -= 360;
        path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, sweep);
    };
    const QPointF a = outerCrossing(top, left), b = outerCrossing(top, right);
    // 222 deg and -42 deg mirror each other across the vertical (180 - 222 = -42). These are the
    // points low on the inner side of each side leaf where the stem leaves the leaf.
    const QPointF c = onCircle(right, 222), d = onCircle(left, -42);
    // The outline runs over the top leaf from a to b, round the right leaf to c, down the flared
    // stem, along the base, up to d, and round the left leaf back to a.
    path.moveTo(a);
    arcClockwise(top, a, b);
    arcClockwise(right, b, c);
    path.cubicTo(QPointF(c.x() + 0.01, 0.86), QPointF(0.60, 0.97), QPointF(0.72, 1.0));
    // The base corners at 0.28 and 0.72 mirror each other about 0.5, as the stem curves on each
    // side do.
    path.lineTo(0.28, 1.0);
    path.cubicTo(QPointF(0.40, 0.97), QPointF(d.x() - 0.01, 0.86), d);
    arcClockwise(left, d, a);
    path.closeSubpath();
    return path;
}

// Any suit other than 1 to 3 falls to the heart; SuitPath checks the range before calling this.
QPainterPath BuildSuitPath(int suit) {
    switch (suit) {
    case 1: // spade: an upturned heart on a flared stem
        // Right half from the apex: the lobe swells out to (1,0.61), curls under to (0.76,0.86),
        // runs into the notch at (0.535,0.74), flares to the foot corner (0.72,1), then runs
        // straight along the base back to the axis.
        return Symmetric({0.5, 0.0}, {{{0.58, 0.14}, {1.0, 0.34}, {1.0, 0.61}},
                                      {{1.0, 0.77}, {0.89, 0.86}, {0.76, 0.86}},
                                      {{0.65, 0.86}, {0.57, 0.81}, {0.535, 0.74}},
                                      {{0.545, 0.87}, {0.60, 0.96}, {0.72, 1.0}},
                                      {{0.72, 1.0}, {0.5, 1.0}, {0.5, 1.0}}});
    case 2: // diamond: gently waisted sides
        return Symmetric(
            {0.5, 0.0}, {{{0.64, 0.19}, {0.80, 0.36}, {1.0, 0.5}}, {{0.80, 0.64}, {0.64, 0.81}, {0.5, 1.0}}});
    case 3:
        return ClubPath();
    default: // heart
        // The heart starts at the dip between its lobes, (0.5,0.2), and its right half ends at the
        // point (0.5,1), which is on the axis.
        return Symmetric({0.5, 0.2}, {{{0.55, 0.05}, {0.66, 0.0}, {0.76, 0.0}},
                                      {{0.90, 0.0}, {1.0, 0.11}, {1.0, 0.28}},
                                      {{1.0, 0.55}, {0.72, 0.72}, {0.5, 1.0}}});
    }
}

// ---------------------------------------------------------------------------------------------
// Card faces.

QPainterPath CardOutline(const QRectF& r) {
    QPainterPath p;
    // Corner radius 4, the same as the back and the empty cell.
    p.addRoundedRect(r, 4, 4);
    return p;
}

void DrawBlankFace(QPainter& p) {
    // The half-pixel inset puts the 1-px edge on whole pixels at ratio 1: the stroke from 0.5 to
    // 59.5 covers columns 0 through 59 exactly.
    const QRectF r(0.5, 0.5, CardW - 1, CardH - 1);
    QLinearGradient paper(0, 0, 0, CardH);
    paper.setColorAt(0, Ink::Paper);
    // The paper darkens from top to bottom, reaching at the bottom edge half the way to a warm
    // grey.
    paper.setColorAt(1, Mix(Ink::Paper, QColor(226, 220, 204), 0.5));
    p.setPen(QPen(Ink::Edge, 1));
    p.setBrush(paper);
    p.drawPath(CardOutline(r));
}

// A suit symbol centred on `c`, `h` pixels tall, optionally upside down.
void DrawPip(QPainter& p, int suit, QPointF c, qreal h, bool flipped = false) {
    // save/restore keeps the translate, the turn and the brush from leaking into the caller's
    // painter.
    p.save();
    p.translate(c);
    // Rotating about the pip's own centre turns it in place, so a flipped pip keeps its position.
    if (flipped) p.rotate(180);
    p.setPen(Qt::NoPen);
    p.setBrush(SuitColor(suit));
    // The box is centred on the origin, and after the translate that origin is `c`.
    p.drawPath(SuitIn(suit, QRectF(-h, -h / 2, 2 * h, h)));
    p.restore();
}

const char* RankText(int rank) {
    static const char* text[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // Index 0 is empty, so a rank of 1..13 indexes the table directly. DrawFace only passes ranks
    // derived from a clamped card number.
    return text[rank];
}

// Rank over suit in the top-left corner; drawn again turned round for the bottom-right one.
void DrawIndices(QPainter& p, int suit, int rank) {
    // "10" is squeezed so the index column stays clear of the pips.
    QFont f = Font(Face::Sans, rank == 10 ? 12 : 13, true, true);
    // A negative absolute spacing pulls the "1" and the "0" closer together.
    if (rank == 10) f.setLetterSpacing(QFont::AbsoluteSpacing, -1.2);
    // The second pass maps (x,y) to (CardW-x, CardH-y). The same corner drawing then lands
    // bottom-right and upside down: the pip at (7,20.5) ends up at (53,62.5).
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn) {
            p.translate(CardW, CardH);
            p.rotate(180);
        }
        // The rank sits in a 14-px column from y 2 to 16, with the 9-px pip under it at y 20.5.
        Text(p, QRectF(0, 2, 14, 14), RankText(rank), f, SuitColor(suit));
        DrawPip(p, suit, QPointF(7, 20.5), 9);
        p.restore();
    }
}

// Classic pip patterns: rows (0 top .. 1 bottom) in the two side columns and in the centre column.
struct PipRows {
    // Each value is a row as a fraction from the top pip row (0) to the bottom one (1); a pip is
    // drawn once per entry in each side column and once in the centre.
    std::vector<qreal> side, centre;
};

void DrawPips(QPainter& p, int suit, int rank) {
    // Indexed by rank. Entries 0 and 1 are empty because aces and courts are drawn elsewhere.
    // Seven, for example, has three rows on each side plus one centre pip at 0.25, which makes 7
    // pips.
    static const std::array<PipRows, 11> layout = {{{},
                                                    {},
                                                    {{}, {0, 1}},
                                                    {{}, {0, 0.5, 1}},
                                                    {{0, 1}, {}},
                                                    {{0, 1}, {0.5}},
                                                    {{0, 0.5, 1}, {}},
                                                    {{0, 0.5, 1}, {0.25}},
                                                    {{0, 0.5, 1}, {0.25, 0.75}},
                                                    {{0, 1 / 3.0, 2 / 3.0, 1}, {0.5}},
                                                    {{0, 1 / 3.0, 2 / 3.0, 1}, {1 / 6.0, 5 / 6.0}}}};
    // Rows span 54 px, from 14.5 to 68.5, so row 0.25 falls at y 28 and row 1/3 at y 32.5.
    constexpr qreal top = 14.5, bottom = 68.5, left = 20, right = 40, mid = CardW / 2.0;
    // Nines and tens have four rows, so their pips are smaller so that they fit.
    const qreal h = rank >= 9 ? 10 : 12;
    // Pips below the middle (row > 0.5) are drawn upside down; a pip at exactly 0.5 stays upright.
    auto at = [&](qreal x, qreal row) { DrawPip(p, suit, {x, top + (bottom - top) * row}, h, row > 0.5); };
    for (qreal row : layout[rank].side) {
        at(left, row);
        at(right, row);
    }
    for (qreal row : layout[rank].centre)
        at(mid, row);
}

// ---------------------------------------------------------------------------------------------
// Court cards: a double-ended half-length figure in a frame, in the suit's colour.

const QColor Skin(250, 226, 200);

// The band is w wide and rises h above `base`. The king's middle spike rises to 1.1h, above his
// side points; the queen's stops at 0.9h, below hers.
void DrawCrown(QPainter& p, qreal cx, qreal base, qreal w, qreal h, bool queen) {
    // A band with three points; the queen's points end in pearls.
    QPainterPath crown;
    crown.moveTo(cx - w / 2, base);
    crown.lineTo(cx - w / 2, base - h);
    crown.lineTo(cx - w / 4, base - h * 0.45);
    crown.lineTo(cx, base - h * (queen ? 0.9 : 1.1));
    crown.lineTo(cx + w / 4, base - h * 0.45);
    crown.lineTo(cx + w / 2, base - h);
    crown.lineTo(cx + w / 2, base);
    crown.closeSubpath();
    p.setPen(QPen(Ink::GoldDark, 0.6));
    p.setBrush(GoldGradient(crown.boundingRect()));
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(queen ? Qt::white : Ink::Red);
    // The queen gets three pearls: on the outer tips at h, and just above her lower centre tip at
    // 0.95h. The king gets one red jewel on the band, 1.4 above the base.
    if (queen)
        for (qreal x : {cx - w / 2, cx, cx + w / 2})
            p.drawEllipse(QPointF(x, base - h * (x == cx ? 0.95 : 1.0)), 1.0, 1.0);
    else
        p.drawEllipse(QPointF(cx, base - 1.4), 1.0, 1.0);
}

// What each court holds at its side: the king a sceptre, the queen a flower, the jack a halberd.
void DrawEmblem(QPainter& p, int rank, const QRectF& half) {
    // The emblem sits 5.5 px inside the right edge and reaches down to the half's bottom, which is
    // the divide. DrawCourt's clip trims whatever crosses the frame.
    const qreal x = half.right() - 5.5, bottom = half.bottom();
    // Rank 13 gets the sceptre and rank 12 the flower; anything else, which in practice means 11,
    // gets the halberd.
    if (rank == 13) {
        p.setPen(QPen(Ink::GoldDark, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The shaft leans slightly. The orb sits 10.5 below the top, and the cross above it is two
        // short lines.
        p.drawLine(QPointF(x - 1.5, bottom), QPointF(x, half.top() + 12));
        p.setPen(QPen(Ink::GoldDark, 0.6));
        p.setBrush(GoldGradient(QRectF(x - 2.2, half.top() + 8, 4.4, 4.4)));
        p.drawEllipse(QPointF(x, half.top() + 10.5), 2.2, 2.2);
        p.drawLine(QPointF(x, half.top() + 8.3), QPointF(x, half.top() + 5.5));
        p.drawLine(QPointF(x - 1.3, half.top() + 6.8), QPointF(x + 1.3, half.top() + 6.8));
    } else if (rank == 12) {
        p.setPen(QPen(QColor(40, 110, 40), 1.0));
        p.drawLine(QPointF(x - 2, bottom - 6), QPointF(x, half.top() + 13));
        const QPointF bloom(x, half.top() + 11.5);
        p.setPen(QPen(Ink::Red.darker(140), 0.4));
        p.setBrush(Mix(Ink::Red, Qt::white, 0.15));
        // Five petals 72 deg apart, starting straight up (-pi/2), each 1.7 from the bloom's
        // centre.
        for (int i = 0; i < 5; ++i) {
            const qreal a = 2 * M_PI * i / 5 - M_PI / 2;
            p.drawEllipse(bloom + QPointF(std::cos(a), std::sin(a)) * 1.7, 1.5, 1.5);
        }
        p.setBrush(Ink::Gold);
        p.drawEllipse(bloom, 1.0, 1.0);
    } else {
        p.setPen(QPen(QColor(120, 80, 40), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, bottom), QPointF(x, half.top() + 4));
        // The axe head on the right of the shaft, then a second subpath for the spear point above
        // it, from top+5 up to top+1.
        QPainterPath blade;
        blade.moveTo(x, half.top() + 6);
        blade.cubicTo(QPointF(x + 4, half.top() + 5), QPointF(x + 4.5, half.top() + 10),
                      QPointF(x + 3, half.top() + 12));
        blade.lineTo(x, half.top() + 10);
        blade.closeSubpath();
        blade.moveTo(x - 1, half.top() + 5);
        blade.lineTo(x, half.top() + 1);
        blade.lineTo(x + 1, half.top() + 5);
        blade.closeSubpath();
        p.setPen(QPen(QColor(90, 96, 110), 0.5));
        p.setBrush(QColor(206, 212, 222));
        p.drawPath(blade);
    }
}

// Draws one end of the card in the coordinates of `half`; DrawCourt calls it twice. The layers are
// painted back to front: queen's hair, robe, panel, ruff, head, face, headwear, emblem, corner
// pip. Reordering them changes which parts hide which.
void DrawCourtHalf(QPainter& p, int suit, int rank, const QRectF& half) {
    const QColor robe = SuitColor(suit);
    // The figure sits 1.5 px left of centre, which leaves room for the emblem on the right.
    const qreal cx = half.center().x() - 1.5, bottom = half.bottom(), l = half.left(), r = half.right();
    const QPointF head(cx, half.top() + 12.5);
    constexpr qreal headR = 5.0;
    const QPen outline(Ink::Edge, 0.6);
    const QColor hair = rank == 13   ? QColor(176, 170, 162)
                        : rank == 12 ? QColor(222, 168, 64)
                                     : QColor(132, 80, 36);

    // The queen's long hair falls behind her shoulders.
    p.setPen(outline);
    p.setBrush(hair);
    // Drawn before the robe, so the shoulders cover the lower part of the hair.
    if (rank == 12)
        p.drawRoundedRect(QRectF(head.x() - headR - 1.8, head.y() - headR, 2 * headR + 3.6, 14), 3, 3);

    // Shoulders and robe, cut off square at the divide.
    QPainterPath body;
    // The robe reaches the half's full width at its bottom, so the two ends meet edge to edge at
    // the divide.
    body.moveTo(l, bottom);
    body.lineTo(l, bottom - 6);
    body.cubicTo(QPointF(l + 1, bottom - 13), QPointF(cx - 7, bottom - 16), QPointF(cx, bottom - 16));
    body.cubicTo(QPointF(cx + 7, bottom - 16), QPointF(r - 1, bottom - 13), QPointF(r, bottom - 6));
    body.lineTo(r, bottom);
    body.closeSubpath();
    QLinearGradient robeShade(l, 0, r, 0);
    robeShade.setColorAt(0,
                         Mix(robe, Qt::white, SuitIsRed(suit) ? 0.3 : 0.42)); // black cloth needs more sheen
    robeShade.setColorAt(0.45, robe);
    robeShade.setColorAt(1, robe.darker(150));
    p.setBrush(robeShade);
    p.drawPath(body);

    // A gold-edged front panel with a line of suit-coloured studs.
    const QRectF panel(cx - 3.2, bottom - 14, 6.4, 14);
    p.setPen(QPen(Ink::Gold, 0.9));
    p.setBrush(QColor(255, 246, 222));
    p.drawRect(panel);
    p.setPen(Qt::NoPen);
    p.setBrush(robe);
    // The panel is 14 tall, so studs fall at 10.5, 7 and 3.5 above the bottom. The next one, at
    // the bottom itself, fails the "bottom - 1" test, which leaves three studs.
    for (qreal y = panel.top() + 3.5; y < bottom - 1; y += 3.5)
        p.drawEllipse(QPointF(cx, y), 0.9, 0.9);

    // A white ruff under the chin.
    p.setPen(QPen(Ink::Edge, 0.5));
    p.setBrush(Qt::white);
    // Five puffs 2.3 apart. Each step away from the middle raises a puff by 0.4, which curves the
    // ruff.
    for (int i = -2; i <= 2; ++i)
        p.drawEllipse(QPointF(cx + i * 2.3, head.y() + headR + 1.6 - std::abs(i) * 0.4), 1.6, 1.4);

    // Hair, face and beard.
    p.setPen(outline);
    p.setBrush(hair);
    // The king and jack get their hair behind the face; the queen's hair was drawn earlier, behind
    // the body.
    if (rank != 12) p.drawEllipse(head + QPointF(0, -0.8), headR + 0.6, headR + 0.2);
    p.setBrush(Skin);
    p.drawEllipse(head, headR - 0.7, headR);
    if (rank == 13) {
        QPainterPath beard;
        beard.moveTo(head + QPointF(-headR + 0.7, 0.5));
        // A crescent runs from cheek to cheek: the lower curve drops to headR+3.5 below the centre
        // and the upper one rises to 3.2 below it. It covers the mouth area, which is why only
        // ranks other than 13 get a mouth.
        beard.cubicTo(head + QPointF(-headR + 0.5, headR + 3.5), head + QPointF(headR - 0.5, headR + 3.5),
                      head + QPointF(headR - 0.7, 0.5));
        beard.cubicTo(head + QPointF(2.5, 3.2), head + QPointF(-2.5, 3.2), head + QPointF(-headR + 0.7, 0.5));
        p.setBrush(hair);
        p.drawPath(beard);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::Edge);
    for (qreal dx : {-1.7, 1.7})
        p.drawEllipse(head + QPointF(dx, -0.6), 0.55, 0.65);
    if (rank != 13) {
        p.setBrush(QColor(206, 80, 80));
        p.drawEllipse(head + QPointF(0, 2.4), 1.1, 0.5);
    }

    // Headwear: crowns for the king and queen, a plumed cap for the jack.
    const qreal brow = head.y() - headR + 1.4;
    if (rank == 11) {
        QPainterPath plume;
        plume.moveTo(head + QPointF(1, -headR - 0.5));
        plume.cubicTo(head + QPointF(5, -headR - 6), head + QPointF(9, -headR - 4),
                      head + QPointF(10, -headR + 1));
        plume.cubicTo(head + QPointF(7, -headR - 2), head + QPointF(5, -headR - 1.5),
                      head + QPointF(1, -headR - 0.5));
        p.setPen(QPen(Ink::Edge, 0.5));
        p.setBrush(Qt::white);
        p.drawPath(plume);
        p.setPen(outline);
        p.setBrush(robe);
        // Qt measures chord angles in sixteenths of a degree, so 0 to 180*16 is the upper half of
        // the ellipse, which forms the cap.
        p.drawChord(QRectF(head.x() - headR - 1.5, brow - 5, 2 * headR + 3, 8), 0, 180 * 16);
        p.setPen(QPen(Ink::Gold, 1.0));
        p.drawLine(QPointF(head.x() - headR - 1.2, brow - 1), QPointF(head.x() + headR + 1.2, brow - 1));
    } else {
        // The king's crown is 11 x 7, the queen's 9 x 5.5.
        DrawCrown(p, head.x(), brow, rank == 13 ? 11 : 9, rank == 13 ? 7 : 5.5, rank == 12);
    }

    DrawEmblem(p, rank, half);
    // The suit, small, in the free corner beside the head.
    DrawPip(p, suit, QPointF(l + 4.5, half.top() + 5), 6);
}

void DrawCourt(QPainter& p, int suit, int rank) {
    // The frame runs from 14.5 to 45.5 across and from 6.5 to 76.5 down. The half-pixel edges keep
    // the 1-px rule sharp at ratio 1.
    const QRectF frame(14.5, 6.5, 31, 70);
    const QColor tint = SuitIsRed(suit) ? QColor(252, 236, 228) : QColor(234, 238, 248);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRect(frame);

    p.save();
    // The clip keeps the turned half, and the emblems that reach the divide, inside the picture.
    p.setClipRect(frame);
    const QRectF half(frame.left(), frame.top(), frame.width(), frame.height() / 2);
    DrawCourtHalf(p, suit, rank, half);
    // Turning 180 deg about the frame's centre carries the top half onto the bottom half, upside
    // down, so one drawing routine fills both ends.
    p.translate(frame.center());
    p.rotate(180);
    p.translate(-frame.center());
    DrawCourtHalf(p, suit, rank, half);
    p.restore();

    // The divide between the two ends, and a rule around the picture.
    p.setPen(QPen(Ink::Gold, 1.0));
    // The divide is drawn after both halves so that it covers the seam where they meet.
    p.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SuitColor(suit), 1.0));
    p.drawRect(frame);
}

// ---------------------------------------------------------------------------------------------
// Aces: a large suit with a horse's head set into it, since the aces are the runners.

// A horse's head and neck facing left, in the unit square.
QPainterPath HorseHead() {
    // Unit square: the face points left, and the neck's base runs along the bottom edge from x
    // 0.68 to 1.
    QPainterPath h;
    h.moveTo(0.47, 0.02); // front ear tip
    h.cubicTo(0.45, 0.08, 0.44, 0.12, 0.42, 0.16);
    h.cubicTo(0.30, 0.26, 0.17, 0.40, 0.08, 0.53); // face line down to the nose
    h.cubicTo(0.03, 0.60, 0.03, 0.68, 0.09, 0.71); // muzzle
    h.cubicTo(0.14, 0.74, 0.19, 0.72, 0.23, 0.70); // lips
    h.cubicTo(0.26, 0.69, 0.28, 0.71, 0.31, 0.70); // chin
    h.cubicTo(0.38, 0.67, 0.46, 0.65, 0.52, 0.61); // under the jaw
    h.cubicTo(0.56, 0.58, 0.58, 0.54, 0.58, 0.50); // round of the cheek
    h.cubicTo(0.62, 0.64, 0.68, 0.84, 0.68, 1.00); // throat down to the chest
    h.lineTo(1.00, 1.00);
    h.cubicTo(1.00, 0.70, 0.90, 0.38, 0.70, 0.15); // crest of the neck
    h.cubicTo(0.66, 0.10, 0.63, 0.05, 0.61, 0.00); // back ear
    h.cubicTo(0.58, 0.04, 0.56, 0.07, 0.54, 0.09);
    h.cubicTo(0.52, 0.07, 0.50, 0.04, 0.47, 0.02);
    h.closeSubpath();
    return h;
}

// The mane: a flowing band along the crest, with a forelock between the ears.
QPainterPath HorseMane() {
    // Follows the crest of HorseHead's neck from between the ears down to its base. The zigzag
    // inner edge gives the locks.
    QPainterPath m;
    m.moveTo(0.62, 0.05);
    m.cubicTo(0.82, 0.26, 0.97, 0.55, 1.00, 1.00);
    m.lineTo(0.92, 1.00);
    m.cubicTo(0.90, 0.90, 0.84, 0.86, 0.88, 0.78);
    m.cubicTo(0.84, 0.70, 0.78, 0.66, 0.82, 0.58);
    m.cubicTo(0.78, 0.50, 0.72, 0.46, 0.74, 0.38);
    m.cubicTo(0.70, 0.31, 0.64, 0.28, 0.65, 0.21);
    m.cubicTo(0.60, 0.18, 0.52, 0.20, 0.47, 0.22);
    m.cubicTo(0.50, 0.16, 0.54, 0.12, 0.62, 0.05);
    m.closeSubpath();
    return m;
}

// How tall each suit stands on its ace, and where the horse sits in the suit's unit square.
struct AceLayout {
    qreal height;
    QRectF horse;
};
// Index 0 is empty so that suits 1..4 index directly. `height` is the suit's height on the card,
// in pixels. `horse` gives the horse's box as fractions of the suit shape's bounding box.
const AceLayout& AceLayoutOf(int suit) {
    static const AceLayout layout[] = {{},
                                       {42, {0.20, 0.20, 0.62, 0.66}},
                                       {47, {0.20, 0.22, 0.62, 0.56}},
                                       {42, {0.20, 0.10, 0.62, 0.66}},
                                       {40, {0.20, 0.08, 0.64, 0.70}}};
    return layout[suit];
}

void DrawAceCentre(QPainter& p, int suit) {
    const QColor ink = SuitColor(suit);
    const AceLayout& layout = AceLayoutOf(suit);
    const QPointF centre(CardW / 2.0, CardH / 2.0);
    // A box 48 px wide around the card's centre (30, 41.5). For the diamond, 47 tall, it spans y
    // 18 to 65.
    const QRectF area(centre.x() - 24, centre.y() - layout.height / 2, 48, layout.height);
    const QPainterPath shape = SuitIn(suit, area);
    // The horse is placed by the shape's real bounds, not the requested area, so it follows the
    // suit as drawn.
    const QRectF sb = shape.boundingRect();

    // A faint gold halo behind the suit marks the runner.
    QRadialGradient halo(centre, 28);
    halo.setColorAt(0, QColor(255, 220, 120, 150));
    halo.setColorAt(0.7, QColor(255, 220, 120, 60));
    halo.setColorAt(1, QColor(255, 220, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, 28, 28);

    QLinearGradient fill(sb.topLeft(), sb.bottomRight());
    fill.setColorAt(0, Mix(ink, Qt::white, 0.25));
    fill.setColorAt(0.6, ink);
    fill.setColorAt(1, ink.darker(140));
    p.setPen(QPen(ink.darker(160), 0.8));
    p.setBrush(fill);
    p.drawPath(shape);

    // The horse in card white with a gold mane, set into the suit.
    const QRectF& u = layout.horse;
    // Converts the fractional box into pixels. For spades, the horse starts 20% across and 20%
    // down the suit and covers 62% by 66% of it.
    const QRectF hb(sb.left() + u.left() * sb.width(), sb.top() + u.top() * sb.height(),
                    u.width() * sb.width(), u.height() * sb.height());
    // A point is scaled first, then moved, so (0,0) lands on hb's top-left and (1,1) on its
    // bottom-right.
    QTransform t;
    t.translate(hb.left(), hb.top());
    t.scale(hb.width(), hb.height());
    // The eye and nostril radii follow the box's smaller side, so they stay in proportion to the
    // horse.
    const qreal unit = std::min(hb.width(), hb.height());
    p.save();
    // Clipping to the suit keeps the head, mane and their outlines from showing outside the
    // symbol.
    p.setClipPath(shape);
    p.setPen(QPen(Ink::GoldDark, 0.7));
    p.setBrush(Ink::Paper);
    p.drawPath(t.map(HorseHead()));
    p.setBrush(GoldGradient(hb));
    p.drawPath(t.map(HorseMane()));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.darker(120));
    p.drawEllipse(t.map(QPointF(0.38, 0.30)), unit * 0.045, unit * 0.04); // eye
    p.drawEllipse(t.map(QPointF(0.11, 0.62)), unit * 0.03, unit * 0.028); // nostril
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Pacemaker decoration: a gold frame and a prize rosette.

void DrawRosette(QPainter& p, QPointF c) {
    const QColor ribbon(28, 72, 160);
    // Two tails hanging behind the rosette.
    for (int side : {-1, 1}) {
        QPainterPath tail;
        tail.moveTo(c + QPointF(side * 1.5, 0));
        tail.lineTo(c + QPointF(side * 5.5 - 2, 12.5));
        tail.lineTo(c + QPointF(side * 5.5, 10.5));
        tail.lineTo(c + QPointF(side * 5.5 + 2, 13));
        tail.lineTo(c + QPointF(side * 4.5, 0));
        tail.closeSubpath();
        p.setPen(QPen(ribbon.darker(150), 0.6));
        p.setBrush(ribbon);
        p.drawPath(tail);
    }
    // Pleated ring, then a gold button with a star.
    QPainterPath ring;
    constexpr int pleats = 14;
    // Fourteen circles of radius 2.6 on a ring of radius 5. The winding rule fills their overlaps
    // solid, and a darker copy drawn 0.4 lower serves as its shadow.
    for (int i = 0; i < pleats; ++i) {
        const qreal a = 2 * M_PI * i / pleats;
        ring.addEllipse(c + QPointF(std::cos(a), std::sin(a)) * 5.0, 2.6, 2.6);
    }
    ring.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(ribbon.darker(150));
    p.drawPath(ring.translated(0, 0.4));
    p.setBrush(ribbon);
    p.drawPath(ring);
    p.setPen(QPen(Ink::GoldDark, 0.6));
    p.setBrush(GoldGradient(QRectF(c.x() - 4, c.y() - 4, 8, 8)));
    p.drawEllipse(c, 4.0, 4.0);
    QPainterPath star;
    // Ten points 36 deg apart, starting straight up, alternate between outer radius 2.9 and inner
    // radius 1.2, which gives a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + M_PI * i / 5, rr = i % 2 ? 1.2 : 2.9;
        const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * rr;
        // The first point starts the path; every later point adds an edge.
        i ? star.lineTo(q) : star.moveTo(q);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Ink::Paper);
    p.drawPath(star);
}

void DrawGoldFrame(QPainter& p) {
    const QRectF band(2.2, 2.2, CardW - 4.4, CardH - 4.4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(GoldGradient(band)), 2.2));
    p.drawRoundedRect(band, 2.5, 2.5);
    p.setPen(QPen(Ink::GoldDark, 0.5));
    p.drawRoundedRect(band.adjusted(1.6, 1.6, -1.6, -1.6), 1.5, 1.5);
}

// The whole face of card n; the pacemaker's gold frame goes under the indices, its rosette on top.
void DrawFace(QPainter& p, int n, bool pacemaker = false) {
    // Any n outside 1..52 draws the nearest card. Worked through: n 27 gives suit 3, rank 1, the
    // ace of clubs; n 52 gives suit 4, rank 13.
    n = std::clamp(n, 1, 52);
    const int suit = (n - 1) / 13 + 1, rank = n - 13 * (suit - 1);
    // The frame goes under the centre and the indices. The rosette is painted last, in the
    // top-right corner, which holds no index.
    DrawBlankFace(p);
    if (pacemaker) DrawGoldFrame(p);
    if (rank == 1)
        DrawAceCentre(p, suit);
    else if (rank >= 11)
        DrawCourt(p, suit, rank);
    else
        DrawPips(p, suit, rank);
    DrawIndices(p, suit, rank);
    if (pacemaker) DrawRosette(p, QPointF(CardW - 11.5, 11.5));
}

} // namespace

// ---------------------------------------------------------------------------------------------

QPainterPath SuitPath(int suit) {
    // The paths are built once, on the first call. Slot 0 is empty so that suits index directly,
    // and any suit outside 1..4 gets an empty path.
    static const std::array<QPainterPath, 5> paths = {QPainterPath(), BuildSuitPath(1), BuildSuitPath(2),
                                                      BuildSuitPath(3), BuildSuitPath(4)};
    return suit >= 1 && suit <= 4 ? paths[suit] : QPainterPath();
}

bool SuitIsRed(int suit) {
    // Suits 2 (diamonds) and 4 (hearts) are red; every other value counts as black.
    return suit == 2 || suit == 4;
}

QColor SuitColor(int suit) {
    return SuitIsRed(suit) ? CardKit::Ink::Red : CardKit::Ink::Black;
}

// Kept stores each face by name and ratio, and draws it only on the first request. Because n is
// not clamped here, an out-of-range n gets its own entry, holding the clamped face.
QPixmap Card(int n, qreal dpr) {
    return Kept(QStringLiteral("card%1").arg(n), dpr,
                [&] { return Paint(CardW, CardH, dpr, [n](QPainter& p) { DrawFace(p, n); }); });
}

QPixmap Pacemaker(int suit, qreal dpr) {
    return Kept(QStringLiteral("pacemaker%1").arg(suit), dpr, [&] {
        // The ace of the suit: suit 2 gives card 14. A suit below 1 clamps to card 1 in DrawFace,
        // and one above 4 clamps to card 52.
        return Paint(CardW, CardH, dpr, [suit](QPainter& p) { DrawFace(p, 13 * (suit - 1) + 1, true); });
    });
}

namespace {
// Not cached here; CardBack wraps it in Kept.
QPixmap DrawCardBack(qreal dpr) {
    constexpr int w = 65, h = 88;
    return Paint(w, h, dpr, [](QPainter& p) {
        const QRectF card(0.5, 0.5, w - 1, h - 1);
        p.setPen(QPen(Ink::Edge, 1));
        p.setBrush(Ink::Paper);
        p.drawRoundedRect(card, 4, 4);

        // A two-colour lattice: crimson ground, cream diagonals, a dot in every diamond.
        const QRectF field(4.5, 4.5, w - 9, h - 9);
        const QColor ground(156, 24, 36), cream(246, 226, 206);
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(field, 2, 2);
        p.save();
        p.setClipRect(field.adjusted(1.5, 1.5, -1.5, -1.5));
        const QPointF c = field.center();
        constexpr qreal step = 7.0;
        p.setPen(QPen(Mix(ground, cream, 0.75), 0.8));
        // 25 lines each way, 7 px apart, with offsets from -84 to 84. Each line is 120 long, which
        // is longer than the 56 x 79 field, and the clip trims them.
        for (int i = -12; i <= 12; ++i) {
            const qreal o = i * step;
            p.drawLine(c + QPointF(o - 60, -60), c + QPointF(o + 60, 60));
            p.drawLine(c + QPointF(o + 60, -60), c + QPointF(o - 60, 60));
        }
        // Centres of the diamonds: midway between crossings, measured from the centre.
        p.setPen(Qt::NoPen);
        p.setBrush(cream);
        // The lines cross where i + j is even (x-y and x+y are both multiples of 7), so odd i + j
        // picks the diamond centres. For negative odd sums the remainder is -1, which still passes
        // the test.
        for (int i = -10; i <= 10; ++i)
            for (int j = -10; j <= 10; ++j)
                if ((i + j) % 2 != 0) p.drawEllipse(c + QPointF(i * step / 2, j * step / 2), 0.9, 0.9);
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(cream, 1.0));
        // Drawn after restore, so these rules are not clipped.
        p.drawRoundedRect(field.adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
        p.setPen(QPen(ground.darker(140), 0.8));
        p.drawRoundedRect(field, 2, 2);

        // A small medallion with a horseshoe at the centre.
        p.setPen(QPen(cream, 1.0));
        p.setBrush(ground);
        p.drawEllipse(c, 9.5, 11.5);
        // A lucky horseshoe, open end up, with its nail holes.
        const QRectF shoeBox(c.x() - 5.2, c.y() - 5.2, 10.4, 11.4);
        QPainterPath shoe;
        shoe.arcMoveTo(shoeBox, 118);
        // Starts at 118 deg and sweeps 304 deg counter-clockwise to 62 deg, which leaves a 56 deg
        // gap centred on 90 deg: the open end at the top.
        shoe.arcTo(shoeBox, 118, 304);
        p.setPen(QPen(cream, 2.8, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shoe);
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        // arcMoveTo is used only to find the point at each angle on the shoe's ellipse. All six
        // angles lie within the drawn arc, since 20 deg is the same point as 380 deg.
        for (qreal a : {160.0, 205.0, 250.0, 290.0, 335.0, 20.0}) {
            QPainterPath hole;
            hole.arcMoveTo(shoeBox, a);
            p.drawEllipse(hole.currentPosition(), 0.55, 0.55);
        }
    });
}
} // namespace

QPixmap CardBack(qreal dpr) {
    // Cached under "back" for each ratio.
    return Kept(QStringLiteral("back"), dpr, [dpr] { return DrawCardBack(dpr); });
}

// Not kept: each call paints a new cell.
QPixmap BlankCell(qreal dpr) {
    constexpr int w = 58, h = 81;
    return Paint(w, h, dpr, [](QPainter& p) {
        // A slot pressed into the felt: darker inside, shadow along the top edge, light along the bottom.
        const QRectF r(0.5, 0.5, w - 1, h - 1);
        p.setPen(Qt::NoPen);
        // A faint translucent darkening. The rim gradient then runs from a dark top edge to a
        // light bottom edge.
        p.setBrush(QColor(0, 40, 0, 50));
        p.drawRoundedRect(r, 4, 4);
        QLinearGradient rim(0, 0, 0, h);
        rim.setColorAt(0, QColor(0, 30, 0, 120));
        rim.setColorAt(1, QColor(190, 255, 190, 70));
        p.setPen(QPen(QBrush(rim), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 4, 4);
    });
}

QPixmap SuitSymbol(int suit, qreal dpr) {
    // Clamped, so the size tables below are always indexed from 1 to 4; entry 0 is never read. The
    // result is painted on every call, not kept.
    suit = std::clamp(suit, 1, 4);
    static const int w[] = {0, 19, 18, 22, 20}, h[] = {0, 20, 18, 20, 18};
    return Paint(w[suit], h[suit], dpr, [suit](QPainter& p) {
        // The half-pixel inset lets a 0.7-px outline centred on the box edge stay within the
        // pixmap.
        const QRectF box(0.5, 0.5, w[suit] - 1, h[suit] - 1);
        const QPainterPath shape = SuitIn(suit, box);
        const QColor ink = SuitColor(suit);
        QLinearGradient fill(shape.boundingRect().topLeft(), shape.boundingRect().bottomRight());
        fill.setColorAt(0, Mix(ink, Qt::white, 0.3));
        fill.setColorAt(0.55, ink);
        fill.setColorAt(1, ink.darker(130));
        p.setPen(QPen(ink.darker(170), 0.7));
        p.setBrush(fill);
        p.drawPath(shape);
    });
}

} // namespace Art
