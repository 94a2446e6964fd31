// The dialog backgrounds, the splash picture, the help illustration and the logo.
// Every dialog is the same walnut frame around a parchment inset; each one then adds only what sits around
// its own controls, and keeps the areas under the window's texts and buttons calm.
#include "assets/art/Art.h"
#include "assets/art/ArtCache.h"
#include "assets/art/DialogArtHelpers.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <vector>

using namespace DialogArt;

namespace {

// Logical size of every dialog background; taking the 14 px frame off each side leaves a parchment
// inset of 350 x 250.
constexpr int kDialogW = 378, kDialogH = 278;
constexpr qreal kFrame = 14;    // walnut frame width
constexpr qreal kRuleInset = 6; // double rule inside the parchment

// The header plaque (a picture the window lays on top) of the summary and standings dialogs.
const QRectF kHeaderPlate(39, 39, 282, 35);

// Horizontal extent of a ledger caption's box, and the caption drawn in it.
struct Column {
    qreal left, right;
    QString caption;
};

// A ledger of four rows under faint column captions: rules between the rows and a mark in the left margin.
// Rows are given by their top edge; the window's text is about 14 px high.
template <typename MarginMark>
void DrawLedger(QPainter& p, const std::vector<Column>& columns, const std::array<qreal, 4>& rowTops,
                qreal ruleLeft, qreal ruleRight, MarginMark mark) {
    // Captions sit in a 14 px box ending 3 px above the first row; with rows starting at 118, that
    // box is 101..115 and the rule under it lies at 115.5.
    const qreal captionBottom = rowTops[0] - 3;
    for (const Column& c : columns)
        DrawCaption(p, QRectF(c.left, captionBottom - 14, c.right - c.left, 14), c.caption);
    DrawFadingRule(p, ruleLeft, ruleRight, captionBottom + 0.5);
    for (int i = 0; i < 4; ++i) {
        // The last row has no following top, so the spacing above it is repeated: 191 + (191 -
        // 166) = 216, which puts the closing rule at 211.5. rowTops[i - 1] is read only when i =
        // 3.
        const qreal next = i < 3 ? rowTops[i + 1] : rowTops[i] + (rowTops[i] - rowTops[i - 1]);
        // Each rule sits 4.5 px above the next row's top; the three inner rules pass 0.55 as the
        // last argument and the closing one passes 1.0.
        DrawFadingRule(p, ruleLeft, ruleRight, next - 4.5, i < 3 ? 0.55 : 1.0);
        mark(i, rowTops[i] + 7); // centre line of the row's text
    }
}

void DrawSuitMark(QPainter& p, int suit, qreal cx, qreal cy, qreal size, qreal opacity) {
    DrawSuit(p, suit, QRectF(cx - size / 2, cy - size / 2, size, size), opacity);
}

void DrawRedeal(QPainter& p) {
    DrawTitle(p, QPointF(kDialogW / 2.0, 44), QStringLiteral("Redeal"), 24);
    // The four aces' suits in a row under the title: the track they will be dealt again.
    const qreal y = 74;
    // Suits 1 to 4 are spaced 20 px apart about the centre 189, at x = 159, 179, 199 and 219, so
    // the rules at 96..146 and 232..282 flank the row with a small gap.
    for (int s = 1; s <= 4; ++s)
        DrawSuitMark(p, s, kDialogW / 2.0 + (s - 2.5) * 20, y, 11, 0.8);
    DrawFadingRule(p, 96, 146, y);
    DrawFadingRule(p, 232, 282, y);
    DrawPanel(p, QRectF(70, 97, 238, 108));
}

void DrawBet(QPainter& p) {
    DrawTitle(p, QPointF(kDialogW / 2.0, 42), QStringLiteral("Place Your Bet"), 22);
    DrawOrnamentRule(p, QPointF(kDialogW / 2.0, 69), 70);
    DrawPanel(p, QRectF(62, 88, 254, 124));
    DrawFadingRule(p, 66, 312, 109.5);
}

void DrawSummary(QPainter& p) {
    DrawPlateMount(p, kHeaderPlate);
    DrawLedger(p,
               {{108, 183, QStringLiteral("Bettor")},
                {200, 249, QStringLiteral("Odds")},
                {256, 303, QStringLiteral("Bet")}},
               {118, 142, 166, 191}, 64, 314,
               [&](int row, qreal cy) { DrawSuitMark(p, row + 1, 86, cy, 13, 0.55); });
}

void DrawStandings(QPainter& p) {
    DrawPlateMount(p, kHeaderPlate);
    static const char* const kPlaces[] = {"1st", "2nd", "3rd", "4th"};
    DrawLedger(p, {{84, 169, QStringLiteral("Player")}, {205, 290, QStringLiteral("Bank")}},
               {118, 142, 166, 191}, 30, 314, [&](int row, qreal cy) {
                   // Place names are right-aligned in a 36 px box ending at 64, just left of the
                   // Player column at 84; the rules start at 30, so they run under the names.
                   DrawCaption(p, QRectF(28, cy - 8, 36, 16), QString::fromLatin1(kPlaces[row]),
                               Qt::AlignRight);
               });
}

// The player's record: a title over a panel of nine ruled lines, one a row, 15 px apart from 68.
void DrawStatistics(QPainter& p) {
    DrawTitle(p, QPointF(kDialogW / 2.0, 38), QStringLiteral("Statistics"), 22);
    DrawPanel(p, QRectF(56, 60, 266, 148));
    // Eight rules for nine rows: i from 1 to 8 gives y = 81.5, 96.5 and so on up to 188.5, each
    // 1.5 px above a row boundary.
    for (int i = 1; i < 9; ++i)
        DrawFadingRule(p, 64, 314, 68 + 15 * i - 1.5, 0.45);
}

// A red ribbon tied in a bow where the laurel stems cross.
void DrawRibbonBow(QPainter& p, const QPointF& c) {
    p.save();
    const QColor red(0xb0, 0x1c, 0x1c), dark(0x5a, 0x0a, 0x0a);
    p.setPen(QPen(dark, 0.8));
    p.setBrush(red);
    // One path draws both halves, mirrored by side = -1 and +1.
    for (int side : {-1, 1}) {
        QPainterPath tail;
        tail.moveTo(c.x() + side * 2, c.y() + 2);
        tail.lineTo(c.x() + side * 12, c.y() + 13);
        tail.lineTo(c.x() + side * 8, c.y() + 11);
        tail.lineTo(c.x() + side * 6, c.y() + 15);
        tail.lineTo(c.x() - side * 2, c.y() + 3);
        tail.closeSubpath();
        p.drawPath(tail);
        QPainterPath loop;
        loop.moveTo(c);
        loop.cubicTo(c.x() + side * 6, c.y() - 11, c.x() + side * 16, c.y() - 6, c.x() + side * 13,
                     c.y() + 1);
        loop.cubicTo(c.x() + side * 11, c.y() + 5, c.x() + side * 5, c.y() + 3, c.x(), c.y());
        p.drawPath(loop);
    }
    p.setBrush(red.lighter(120));
    p.drawEllipse(c, 3, 3);
    p.restore();
}

void DrawWin(QPainter& p) {
    DrawTitle(p, QPointF(kDialogW / 2.0, 40), QStringLiteral("Winner!"), 26);
    const qreal cx = 108;
    // The two stems are mirrored about x = 108, rising from beside the bow at y 248 to x = 50 and
    // 166 at y 76.
    for (int side : {-1, 1}) {
        QPainterPath stem;
        stem.moveTo(cx + side * 8, 248);
        stem.cubicTo(cx + side * 86, 236, cx + side * 96, 128, cx + side * 58, 76);
        DrawLaurel(p, stem, 11, 15);
    }
    // Drawn after the laurel so the bow covers the crossing of the stems, and before the trophy.
    DrawRibbonBow(p, QPointF(cx, 246));
    DrawTrophy(p, cx, 86, 232);
    const QColor spark(0xd8, 0xa8, 0x30);
    DrawSparkle(p, QPointF(cx - 34, 78), 6, spark);
    DrawSparkle(p, QPointF(cx + 44, 114), 4.5, spark);
    DrawSparkle(p, QPointF(cx + 30, 74), 3.5, spark);
    DrawSparkle(p, QPointF(cx - 48, 128), 3, spark);
    // One caption column on the right half and an empty margin mark, so only the caption and the
    // rules are drawn; with rows 21 px apart, the closing rule lies at 154 + 21 - 4.5 = 170.5.
    DrawLedger(p, {{208, 347, QStringLiteral("Final Standings")}}, {91, 112, 133, 154}, 204, 351,
               [](int, qreal) {});
}

// ---- Splash
// -------------------------------------------------------------------------------------------------

constexpr int kSplashW = 440, kSplashH = 363;
constexpr qreal kSplashFrame = 8;
// With the 8 px frame, the rail spans 8..432 across and 298..355 down.
constexpr qreal kRailTop = 298;
// With radius 24.5, the drawn button covers 383..432 x 310..359, inside that patch.
const QPointF kGoCentre(407.5, 334.5); // the clickable patch is 378..437 x 309..360

void DrawFelt(QPainter& p, const QRectF& r) {
    // The centre is lifted by 15% of the height and the radius is 70% of the width, so the
    // lightest felt sits above the middle.
    QRadialGradient g(r.center() - QPointF(0, r.height() * 0.15), r.width() * 0.7);
    g.setColorAt(0.0, QColor(0x1c, 0xa0, 0x2c));
    g.setColorAt(0.6, QColor(0, 128, 0));
    g.setColorAt(1.0, QColor(0, 0x58, 0x08));
    p.fillRect(r, g);
}

void DrawTitleWordmark(QPainter& p, const QPointF& baselineCentre, int px) {
    const QFont font = Serif(px);
    QPainterPath text;
    // addText puts the baseline at y = 0, so once the bounding box is centred horizontally, the
    // path only needs moving down to the baseline's y.
    text.addText(0, 0, font, QStringLiteral("Quarlow"));
    const QRectF b = text.boundingRect();
    text.translate(baselineCentre.x() - b.center().x(), baselineCentre.y());
    // Measured after the move, so that the gradient spans the letters where they now stand.
    const QRectF tb = text.boundingRect();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // The shadow offset grows with size: at 62 px it is about 2.2 right and 3.4 down, and the
    // outline below is 1.55 px wide.
    p.drawPath(text.translated(px * 0.035, px * 0.055));
    QLinearGradient gold(0, tb.top(), 0, tb.bottom());
    gold.setColorAt(0.0, QColor(0xff, 0xf2, 0xb0));
    gold.setColorAt(0.45, QColor(0xf0, 0xc4, 0x4c));
    gold.setColorAt(0.55, QColor(0xc8, 0x92, 0x24));
    gold.setColorAt(1.0, QColor(0xe8, 0xb8, 0x48));
    p.setBrush(gold);
    p.setPen(QPen(QColor(0x4a, 0x2a, 0x06), qMax(1.0, px / 40.0)));
    p.drawPath(text);
    p.restore();
}

// Four lanes laid on the table in perspective, with the aces racing towards a chequered finish.
void DrawTrack(QPainter& p) {
    const QRectF lanes(0, 0, 400, 200);
    QTransform view;
    // Maps the flat 400 x 200 lane rectangle onto a trapezoid that is 292 px wide at y 128 and 404
    // px wide at y 288, so everything drawn below in lane coordinates takes the perspective.
    QTransform::quadToQuad(
        QPolygonF({lanes.topLeft(), lanes.topRight(), lanes.bottomRight(), lanes.bottomLeft()}),
        QPolygonF({QPointF(74, 128), QPointF(366, 128), QPointF(422, 288), QPointF(18, 288)}), view);
    p.save();
    p.setTransform(view, true);
    QLinearGradient surface(0, 0, 0, 200);
    surface.setColorAt(0, QColor(0x10, 0x80, 0x1c));
    surface.setColorAt(1, QColor(0x26, 0xa4, 0x36));
    p.fillRect(lanes, surface);
    // Chalk lines between the lanes, heavier at the outside.
    for (int i = 0; i <= 4; ++i) {
        // i % 4 is zero only for the outer lines at y 0 and 200, which get the heavier and more
        // opaque pen.
        p.setPen(QPen(QColor(255, 255, 240, i % 4 ? 130 : 210), i % 4 ? 1.2 : 2.4));
        p.drawLine(QPointF(0, i * 50), QPointF(400, i * 50));
    }
    p.setPen(QPen(QColor(255, 255, 240, 150), 1.6, Qt::DashLine));
    p.drawLine(QPointF(34, 0), QPointF(34, 200));
    // The lane's suit painted before the start line.
    for (int suit = 1; suit <= 4; ++suit) {
        p.save();
        p.setOpacity(0.75);
        const qreal y = (suit - 1) * 50 + 25;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 240, 200));
        p.drawEllipse(QPointF(17, y), 12, 12);
        DrawSuitMark(p, suit, 17, y, 14, 1.0);
        p.restore();
    }
    // Chequered finish.
    const qreal sq = 200.0 / 24;
    // 24 squares of 200 / 24, about 8.33 px, fill the lane edge to edge in two columns from x 360;
    // (row + col) % 2 alternates the colours.
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 2; ++col)
            p.fillRect(QRectF(360 + col * sq, row * sq, sq, sq),
                       (row + col) % 2 ? QColor(0x14, 0x14, 0x14) : QColor(0xf4, 0xf2, 0xea));
    // The aces, leaning into their gallop, with streaks of speed and puffs of dust behind.
    const qreal lead[] = {0, 248, 296, 204, 268};
    // lead gives each ace's x by suit; entry 0 is never read, because suit runs from 1 to 4.
    for (int suit = 1; suit <= 4; ++suit) {
        const QPointF c(lead[suit], (suit - 1) * 50 + 25);
        for (int k = 0; k < 3; ++k) {
            const qreal y = c.y() - 12 + k * 12;
            // Streaks end 22 px behind the card, and (k + suit) % 3 varies their length: for suit
            // 1 at x 248 with k = 0, x0 = 226 - 40 - 18 = 168.
            const qreal x1 = c.x() - 22, x0 = x1 - 40 - 18 * ((k + suit) % 3);
            QLinearGradient streak(x0, 0, x1, 0);
            streak.setColorAt(0, QColor(255, 255, 255, 0));
            streak.setColorAt(1, QColor(255, 255, 255, 150));
            p.setPen(QPen(QBrush(streak), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe8, 0xe0, 0xc0, 70));
        p.drawEllipse(QPointF(c.x() - 26, c.y() + 16), 9, 5);
        p.drawEllipse(QPointF(c.x() - 38, c.y() + 14), 6, 4);
        p.save();
        p.translate(c);
        // The card tilts 10 degrees about its own centre; the shadow rectangle is offset by 2 and
        // 3 from the card's corner at -15, -21.
        p.rotate(10);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(QRectF(-13, -18, 30, 42), 3, 3);
        DrawAce(p, QRectF(-15, -21, 30, 42), suit);
        p.restore();
    }
    // Drops the perspective, so the rest of the splash is drawn in plain canvas coordinates.
    p.restore();
}

void DrawRail(QPainter& p, const QRectF& r) {
    p.save();
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0.0, QColor(0x9a, 0x58, 0x2c));
    g.setColorAt(0.12, QColor(0x7a, 0x3e, 0x1a));
    g.setColorAt(0.6, QColor(0x5a, 0x2a, 0x10));
    g.setColorAt(1.0, QColor(0x36, 0x18, 0x06));
    p.fillRect(r, g);
    p.setPen(QPen(QColor(0x20, 0x0c, 0x02), 1.0));
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    p.setPen(QPen(QColor(0xd8, 0xa0, 0x6c, 110), 1.0));
    p.drawLine(QPointF(r.left(), r.top() + 1.5), QPointF(r.right(), r.top() + 1.5));
    // Upholstery tacks along the padded edge, stopping short of the button.
    for (qreal x = r.left() + 10; x < 366; x += 16)
        DrawStud(p, QPointF(x, r.top() + 6), 1.9, false);
    // With the rail starting at 8, the tacks above fall at 18, 34 and so on up to 354; the next,
    // 370, is past the 366 limit, which keeps them clear of the button's edge at 383.
    p.restore();
}

void DrawChipStack(QPainter& p, const QPointF& base, int count, const QColor& color) {
    const qreal rx = 11, ry = 4, thick = 3.2;
    // Chips are drawn from the bottom up, so each chip's side covers the top face of the chip
    // beneath it and only the topmost face shows whole.
    for (int i = 0; i < count; ++i) {
        // Each chip sits 3.2 px above the one below and is nudged alternately 0.4 left and 0.6
        // right.
        const QPointF c(base.x() + (i % 2 ? 0.6 : -0.4), base.y() - i * thick);
        p.setPen(QPen(color.darker(220), 0.7));
        p.setBrush(color.darker(140));
        QPainterPath side;
        side.addRect(QRectF(c.x() - rx, c.y() - thick, 2 * rx, thick));
        side.addEllipse(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry));
        // The rectangle and the lower ellipse are merged into one outline, so no inner seam is
        // stroked.
        p.drawPath(side.simplified());
        // Edge spots.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf4, 0xf0, 0xe4));
        for (qreal dx : {-7.5, 0.0, 7.5})
            p.drawRect(QRectF(c.x() + dx - 1.3, c.y() - thick + 0.6, 2.6, thick - 1.2));
        p.setPen(QPen(color.darker(220), 0.7));
        p.setBrush(color);
        p.drawEllipse(QRectF(c.x() - rx, c.y() - thick - ry, 2 * rx, 2 * ry));
    }
    // The top chip's face is centred at base.y - count * thick: with 5 chips at 344 that is 328,
    // where the dashed ring goes.
    const QPointF top(base.x(), base.y() - count * thick);
    p.setPen(QPen(QColor(0xf4, 0xf0, 0xe4, 200), 1.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(top, rx * 0.66, ry * 0.66);
}

void DrawGoButton(QPainter& p, const QPointF& c) {
    p.save();
    const qreal r = 24.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(1.2, 2.0), r, r);
    // Brass bezel.
    QLinearGradient bezel(c - QPointF(r, r), c + QPointF(r, r));
    bezel.setColorAt(0, QColor(0xff, 0xf0, 0xb0));
    bezel.setColorAt(0.5, QColor(0xd4, 0xa2, 0x3c));
    bezel.setColorAt(1, QColor(0x6a, 0x48, 0x10));
    p.setBrush(bezel);
    p.setPen(QPen(QColor(0x3a, 0x24, 0x06), 1.0));
    p.drawEllipse(c, r - 0.5, r - 0.5);
    // Domed green face.
    const qreal f = r - 4.5;
    // The highlight sits up and to the left of the middle, so the face reads as lit from the upper
    // left.
    QRadialGradient face(c - QPointF(f * 0.3, f * 0.45), f * 1.5);
    face.setColorAt(0.0, QColor(0x7c, 0xf0, 0x7c));
    face.setColorAt(0.45, QColor(0x1e, 0xb0, 0x32));
    face.setColorAt(1.0, QColor(0x05, 0x5a, 0x10));
    p.setBrush(face);
    p.setPen(QPen(QColor(0x04, 0x3a, 0x0a), 1.0));
    p.drawEllipse(c, f, f);
    // Label: "GO" above a small arrow.
    const QFont font = Sans(15);
    p.setFont(font);
    // The label box runs from 13 above the centre to 5 below it, and the arrow lies 9.5 below the
    // centre, so word and arrow share the face.
    const QRectF label(c.x() - f, c.y() - 13, 2 * f, 18);
    p.setPen(QColor(0, 0x30, 0x06, 200));
    p.drawText(label.translated(0, 1), Qt::AlignCenter, QStringLiteral("GO"));
    p.setPen(Qt::white);
    p.drawText(label, Qt::AlignCenter, QStringLiteral("GO"));
    QPainterPath arrow;
    const qreal ay = c.y() + 9.5;
    arrow.moveTo(c.x() - 7, ay - 1.4);
    arrow.lineTo(c.x() + 2, ay - 1.4);
    arrow.lineTo(c.x() + 2, ay - 4);
    arrow.lineTo(c.x() + 8, ay);
    arrow.lineTo(c.x() + 2, ay + 4);
    arrow.lineTo(c.x() + 2, ay + 1.4);
    arrow.lineTo(c.x() - 7, ay + 1.4);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    // Gloss on the dome.
    QLinearGradient gloss(0, c.y() - f, 0, c.y());
    gloss.setColorAt(0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    // Drawn after the label and the arrow, so the gloss lightens them too.
    p.drawEllipse(QRectF(c.x() - f * 0.7, c.y() - f * 0.92, f * 1.4, f * 0.8));
    p.restore();
}

QPixmap DrawDialogBackground(Art::Dialog which, qreal dpr) {
    using Art::Dialog;
    // Order matters: the frame first, then the parchment inside it, then each dialog's own marks
    // on the parchment.
    QPixmap pix = Canvas(kDialogW, kDialogH, dpr);
    QPainter p(&pix);
    Prepare(p);
    DrawWoodFrame(p, QRectF(0, 0, kDialogW, kDialogH), kFrame);
    DrawParchment(p, QRectF(kFrame, kFrame, kDialogW - 2 * kFrame, kDialogH - 2 * kFrame), kRuleInset);
    // There is no default, so a value not listed here gets only the frame and the parchment.
    switch (which) {
    case Dialog::Redeal:
        DrawRedeal(p);
        break;
    case Dialog::Bet:
        DrawBet(p);
        break;
    case Dialog::Summary:
        DrawSummary(p);
        break;
    case Dialog::Standings:
        DrawStandings(p);
        break;
    case Dialog::Win:
        DrawWin(p);
        break;
    case Dialog::Statistics:
        DrawStatistics(p);
        break;
    }
    return pix;
}

QPixmap DrawSplash(qreal dpr) {
    QPixmap pix = Canvas(kSplashW, kSplashH, dpr);
    QPainter p(&pix);
    Prepare(p);
    const QRectF outer(0, 0, kSplashW, kSplashH);
    // The felt comes first, then the perspective track and the wordmark over it.
    DrawFelt(p, outer);
    DrawTrack(p);
    DrawTitleWordmark(p, QPointF(kSplashW / 2.0, 84), 62);
    p.setFont(Serif(14, false, true));
    p.setPen(QColor(0xf6, 0xea, 0xc0));
    p.drawText(QRectF(0, 94, kSplashW, 22), Qt::AlignCenter,
               QStringLiteral("Four aces \u00b7 five races \u00b7 one winner"));
    const QRectF rail(kSplashFrame, kRailTop, kSplashW - 2 * kSplashFrame,
                      kSplashH - kSplashFrame - kRailTop);
    DrawRail(p, rail);
    DrawChipStack(p, QPointF(36, 344), 5, QColor(0xb8, 0x1e, 0x1e));
    DrawChipStack(p, QPointF(62, 347), 3, QColor(0x1e, 0x4a, 0xa8));
    DrawChipStack(p, QPointF(88, 344), 6, QColor(0x24, 0x24, 0x24));
    // Invitation beside the button, engraved into the rail.
    p.setFont(Serif(15, true, true));
    const QRectF hint(120, 318, 250, 24);
    p.setPen(QColor(0x1a, 0x08, 0x00, 200));
    p.drawText(hint.translated(0, 1), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Click GO to take your seat"));
    p.setPen(QColor(0xf6, 0xe2, 0xa8));
    p.drawText(hint, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Click GO to take your seat"));
    // The frame goes on after the rail and the chips so that it trims their outer edges; the
    // button then goes over the frame, whose bottom strip starts at 355 while the button reaches
    // 359.
    DrawWoodFrame(p, outer, kSplashFrame);
    DrawGoButton(p, kGoCentre);
    return pix;
}

} // namespace

namespace Art {

QPixmap DialogBackground(Dialog which, qreal dpr) {
    // Drawn once per ratio: every dialog is created afresh each time it opens, and a
    // background takes far longer to paint than to copy.
    return Kept(QStringLiteral("dialog%1").arg(int(which)), dpr,
                [&] { return DrawDialogBackground(which, dpr); });
}

QPixmap Splash(qreal dpr) {
    // Shown once, so not kept once the splash has gone.
    return DrawSplash(dpr);
}

QPixmap Illustration(qreal dpr) {
    QPixmap pix = Canvas(100, 147, dpr);
    QPainter p(&pix);
    Prepare(p);
    // Two aces fanned, the spade in front, with a lucky horseshoe across them.
    const QSizeF card(58, 82);
    // Draws one card centred on c and turned by angle, with a soft shadow 2 right and 3 down; save
    // and restore stop each turn from carrying over to the next card.
    auto place = [&](const QPointF& c, qreal angle, int suit) {
        p.save();
        p.translate(c);
        p.rotate(angle);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawRoundedRect(QRectF(QPointF(-card.width() / 2 + 2, -card.height() / 2 + 3), card), 6, 6);
        DrawAce(p, QRectF(QPointF(-card.width() / 2, -card.height() / 2), card), suit);
        p.restore();
    };
    place(QPointF(41, 53), -12, 4);
    // Placed second, so the suit 1 card is painted over the suit 4 card.
    place(QPointF(59, 60), 8, 1);
    DrawHorseshoe(p, QPointF(50, 117), 27);
    return pix;
}

QPixmap Logo(qreal dpr) {
    QPixmap pix = Canvas(136, 98, dpr);
    QPainter p(&pix);
    Prepare(p);
    DrawHorseshoe(p, QPointF(68, 34), 31);
    // The 24 px suit is centred at (68, 32), close to the point (68, 34) given to the horseshoe.
    DrawSuit(p, 1, QRectF(56, 20, 24, 24));
    const QFont font = Serif(25);
    p.setFont(font);
    const QRectF word(0, 64, 136, 28);
    p.setPen(QColor(0xd8, 0xb0, 0x50, 160));
    // A pale gold copy offset by 0.8 and 1.0 lies behind the green word as its shadow.
    p.drawText(word.translated(0.8, 1.0), Qt::AlignCenter, QStringLiteral("Quarlow"));
    p.setPen(QColor(0x0c, 0x5a, 0x1e));
    p.drawText(word, Qt::AlignCenter, QStringLiteral("Quarlow"));
    return pix;
}

} // namespace Art
