// The small pictures around the cards: the race button, the lines and headings on the table,
// and the controls of the bet and standings screens.
#include "assets/art/Art.h"
#include "assets/art/ArtCache.h"
#include "assets/art/CardArtHelpers.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <array>

namespace Art {
using namespace CardKit;

namespace {

// Light text with a dark drop shadow stays readable on the table green.
const QColor OnFelt(255, 240, 176);
const QColor FeltShadow(0, 40, 0, 200);

} // namespace

namespace {
QPixmap DrawRaceButton(int look, qreal dpr) {
    constexpr int size = 51;
    return Paint(size, size, dpr, [look](QPainter& p) {
        const bool pressed = look == 2, lit = look != 0;
        const QPointF c(25.5, pressed ? 25.5 : 25.0);
        constexpr qreal rimR = 23.5, domeR = 18.5;

        // Shadow on the felt; a pressed button sits lower and casts almost none.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, pressed ? 40 : 90));
        p.drawEllipse(c + QPointF(0.6, pressed ? 0.8 : 1.6), rimR, rimR);

        // Brass rim, or pewter when the button is unavailable; pushed in, its light falls from below.
        const QColor rimHi = lit ? Ink::GoldLight : QColor(226, 226, 220);
        const QColor rimLo = lit ? Ink::GoldDark : QColor(118, 118, 112);
        QLinearGradient rim(c - QPointF(0, rimR), c + QPointF(0, rimR));
        rim.setColorAt(pressed ? 1 : 0, rimHi);
        rim.setColorAt(0.5, lit ? Ink::Gold : QColor(176, 176, 170));
        rim.setColorAt(pressed ? 0 : 1, rimLo);
        p.setPen(QPen(rimLo.darker(150), 1.0));
        p.setBrush(rim);
        p.drawEllipse(c, rimR, rimR);
        // Studs round the rim, like the nails of a horseshoe.
        p.setPen(Qt::NoPen);
        p.setBrush(rimLo.darker(120));
        for (int i = 0; i < 12; ++i) {
            const qreal a = 2 * M_PI * (i + 0.5) / 12, studR = (rimR + domeR) / 2;
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * studR, 0.9, 0.9);
        }

        // The dome: lit from above when raised; pushed in, it is darker and shadowed by the rim.
        const QColor base = !lit      ? QColor(150, 150, 146)
                            : pressed ? QColor(164, 16, 22)
                                      : QColor(206, 30, 32);
        QRadialGradient dome(c + QPointF(0, pressed ? 4 : -7), domeR * 1.3,
                             c + QPointF(-4, pressed ? 8 : -9));
        dome.setColorAt(0, base.lighter(pressed ? 125 : 160));
        dome.setColorAt(0.55, base);
        dome.setColorAt(1, base.darker(pressed ? 180 : 160));
        p.setPen(QPen(rimLo.darker(170), 1.0));
        p.setBrush(dome);
        p.drawEllipse(c, domeR, domeR);
        QLinearGradient light(c - QPointF(0, domeR), c);
        light.setColorAt(0, pressed ? QColor(0, 0, 0, 120) : QColor(255, 255, 255, lit ? 150 : 110));
        light.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        if (pressed)
            p.drawEllipse(c, domeR - 0.5, domeR - 0.5);
        else
            p.drawEllipse(QRectF(c.x() - 12, c.y() - domeR + 1.5, 24, 15));

        const QRectF label(c.x() - domeR, c.y() - domeR + (pressed ? 1 : 0), 2 * domeR, 2 * domeR);
        const QFont f = Font(Face::Sans, 16, true);
        if (lit)
            Text(p, label, QStringLiteral("GO"), f, pressed ? QColor(255, 226, 214) : Qt::white,
                 QColor(90, 0, 0, 220), {0.8, 1.2});
        else
            Text(p, label, QStringLiteral("GO"), f, QColor(112, 112, 108), QColor(255, 255, 255, 150),
                 {0.6, 1.0});
    });
}
} // namespace

QPixmap RaceButton(int look, qreal dpr) {
    return Kept(QStringLiteral("racebutton%1").arg(look), dpr, [&] { return DrawRaceButton(look, dpr); });
}

QPixmap RaceLine(qreal dpr) {
    constexpr int w = 3, h = 358;
    return Paint(w, h, dpr, [](QPainter& p) {
        // A painted white line, brightest down the middle, with a faint uneven chalkiness.
        QLinearGradient across(0, 0, w, 0);
        across.setColorAt(0, QColor(214, 232, 214));
        across.setColorAt(0.5, QColor(255, 255, 255));
        across.setColorAt(1, QColor(190, 210, 190));
        p.fillRect(QRectF(0, 0, w, h), across);
        p.setPen(Qt::NoPen);
        unsigned seed = 7;
        for (int y = 0; y < h; y += 3) {
            seed = seed * 1103515245u + 12345u;
            const int alpha = 12 + int((seed >> 16) % 28);
            p.fillRect(QRectF(0, y, w, 1.5), QColor(0, 90, 0, alpha));
        }
    });
}

QPixmap ResultsHeading(qreal dpr) {
    constexpr int w = 212, h = 15;
    return Paint(w, h, dpr, [](QPainter& p) {
        // A darker band with a gold rule beneath, and the captions centred over their columns.
        QLinearGradient band(0, 0, w, 0);
        band.setColorAt(0, QColor(0, 30, 0, 0));
        band.setColorAt(0.06, QColor(0, 30, 0, 110));
        band.setColorAt(0.94, QColor(0, 30, 0, 110));
        band.setColorAt(1, QColor(0, 30, 0, 0));
        p.fillRect(QRectF(0, 0, w, h - 1.5), band);
        QLinearGradient rule(0, 0, w, 0);
        rule.setColorAt(0, QColor(222, 178, 64, 0));
        rule.setColorAt(0.1, Ink::Gold);
        rule.setColorAt(0.9, Ink::Gold);
        rule.setColorAt(1, QColor(222, 178, 64, 0));
        p.fillRect(QRectF(0, h - 1.5, w, 1), rule);

        struct Caption {
            const char* text;
            qreal from, to;
        };
        static const Caption captions[] = {{"Race", 20, 38}, {"Winner", 64, 139}, {"Payoff", 154, 202}};
        const QFont f = Font(Face::Sans, 11, true);
        for (const Caption& cap : captions)
            Text(p, QRectF(cap.from - 20, 0, cap.to - cap.from + 40, h - 1.5), cap.text, f, OnFelt,
                 FeltShadow, {0.8, 0.8});
    });
}

QPixmap ClickHere(qreal dpr) {
    constexpr int w = 184, h = 21;
    return Paint(w, h, dpr, [](QPainter& p) {
        const QString text = QStringLiteral("Click here for current standings");
        // The largest size at which the caption fits beside the pointer mark.
        constexpr qreal markW = 13;
        QFont f = Font(Face::Sans, 12, true, true);
        while (QFontMetricsF(f).horizontalAdvance(text) > w - markW - 4 && f.pixelSize() > 9)
            f.setPixelSize(f.pixelSize() - 1);
        f.setUnderline(true);
        const qreal textW = QFontMetricsF(f).horizontalAdvance(text);
        const qreal x0 = (w - markW - 3 - textW) / 2;

        // A gold disc with a right-pointing chevron: "go on".
        const QPointF c(x0 + markW / 2, h / 2.0);
        p.setPen(QPen(Ink::GoldDark, 0.8));
        p.setBrush(GoldGradient(QRectF(c.x() - 6, c.y() - 6, 12, 12)));
        p.drawEllipse(c, 6, 6);
        QPainterPath chevron;
        chevron.moveTo(c + QPointF(-1.8, -3.2));
        chevron.lineTo(c + QPointF(1.8, 0));
        chevron.lineTo(c + QPointF(-1.8, 3.2));
        p.setPen(QPen(QColor(70, 40, 10), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chevron);

        p.setFont(f);
        const QRectF box(x0 + markW + 3, 0, textW + 2, h);
        p.setPen(FeltShadow);
        p.drawText(box.translated(0.8, 0.9), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.setPen(OnFelt);
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    });
}

QPixmap CheckBox(bool checked, qreal dpr) {
    constexpr int size = 13;
    return Paint(size, size, dpr, [checked](QPainter& p) {
        // An ivory box set into the parchment, inked with a bold tick.
        const QRectF box(0.5, 0.5, size - 1, size - 1);
        QLinearGradient well(0, 0, 0, size);
        well.setColorAt(0, QColor(226, 214, 186));
        well.setColorAt(0.35, QColor(255, 252, 240));
        well.setColorAt(1, QColor(255, 253, 246));
        p.setPen(QPen(Ink::Brown, 1.0));
        p.setBrush(well);
        p.drawRoundedRect(box, 2, 2);
        if (!checked) return;
        QPainterPath tick;
        tick.moveTo(3.0, 6.6);
        tick.lineTo(5.4, 9.4);
        tick.lineTo(10.2, 3.2);
        p.setPen(QPen(QColor(30, 92, 40), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
}

QPixmap AmountButton(int index, bool on, qreal dpr) {
    constexpr int w = 52, h = 17;
    struct Plaque {
        const char* label;
        QColor colour;
    };
    // Casino colours by value.
    static const std::array<Plaque, 5> plaques = {{{"", {}},
                                                   {"$10", {32, 84, 176}},
                                                   {"$25", {24, 124, 64}},
                                                   {"$50", {214, 104, 20}},
                                                   {"$100", {34, 34, 38}}}};
    const Plaque& plaque = plaques[std::clamp(index, 1, 4)];
    return Paint(w, h, dpr, [&plaque, on](QPainter& p) {
        // Chosen: the full colour with a gold edge. Not chosen: faded into the parchment, dull edge.
        const QColor parchment(214, 200, 168);
        const QColor body = on ? plaque.colour : Mix(plaque.colour, parchment, 0.62);
        const QColor edge = on ? Ink::Gold : QColor(150, 130, 100);
        const QRectF r(0.5, 0.5, w - 1, h - 1);

        QLinearGradient fill(0, 0, 0, h);
        fill.setColorAt(0, body.lighter(on ? 140 : 112));
        fill.setColorAt(0.5, body);
        fill.setColorAt(1, body.darker(on ? 140 : 112));
        p.setPen(QPen(on ? QBrush(GoldGradient(r)) : QBrush(edge), on ? 1.4 : 1.0));
        p.setBrush(fill);
        p.drawRoundedRect(r.adjusted(0.2, 0.2, -0.2, -0.2), 4, 4);

        // Edge inserts at both ends, as on a real plaque, and a fine inlaid line.
        p.setPen(Qt::NoPen);
        p.setBrush(on ? QColor(255, 250, 236) : QColor(240, 232, 214));
        for (qreal x : {2.5, w - 4.5})
            p.drawRoundedRect(QRectF(x, 5, 2, h - 10), 0.8, 0.8);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(on ? QColor(255, 255, 255, 110) : QColor(255, 255, 255, 70), 0.6));
        p.drawRoundedRect(QRectF(6, 2.5, w - 12, h - 5), 2, 2);

        const QRectF label(6, 0, w - 12, h);
        const QFont f = Font(Face::Sans, 11, true);
        if (on)
            Text(p, label, plaque.label, f, Qt::white, QColor(0, 0, 0, 170), {0.6, 0.9});
        else
            Text(p, label, plaque.label, f, Mix(plaque.colour, Qt::black, 0.15), QColor(255, 255, 255, 140),
                 {0.6, 0.9});
    });
}

QPixmap Arrow(qreal dpr) {
    constexpr int w = 11, h = 22;
    return Paint(w, h, dpr, [](QPainter& p) {
        // A notched arrowhead pointing right, in deep red with a gold edge.
        QPainterPath head;
        head.moveTo(1.0, 3.0);
        head.lineTo(10.2, 11.0);
        head.lineTo(1.0, 19.0);
        head.lineTo(3.6, 11.0);
        head.closeSubpath();
        QLinearGradient fill(0, 3, 0, 19);
        fill.setColorAt(0, QColor(226, 60, 52));
        fill.setColorAt(0.5, QColor(176, 18, 26));
        fill.setColorAt(1, QColor(112, 8, 14));
        p.setPen(QPen(QColor(90, 10, 10), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(fill);
        p.drawPath(head);
    });
}

QCursor LinkCursor() {
    // A pointing hand drawn pixel by pixel: 'X' black outline, 'o' white fill, '.' transparent.
    // The tip of the index finger is at (12, 9), the hot spot.
    // clang-format off
    static const char* const rows[32] = {
        "", "", "", "", "", "", "", "", "",
        "...........XXX",
        "..........XoooX",
        "..........XoooX",
        "..........XoooX",
        "..........XoooX",
        "..........XoooXXXX",
        "..........XoooXoooXXXX",
        "..........XoooXoooXoooXXX",
        "..........XoooXoooXoooXooX",
        "....XXX...XoooXoooXoooXooX",
        "...XoooX..XoooXoooXoooXooX",
        "...XooooX.XoooXoooXoooXooX",
        "....XooooXoooooooooooooooX",
        ".....XoooooooooooooooooooX",
        "......XooooooooooooooooooX",
        "......XooooooooooooooooooX",
        ".......XoooooooooooooooooX",
        "........XoooooooooooooooX",
        ".........XooooooooooooooX",
        "..........XooooooooooooX",
        "..........XooooooooooooX",
        "..........XXXXXXXXXXXXXX",
        "",
    };
    // clang-format on
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; rows[y][x]; ++x) {
            if (rows[y][x] == 'X') image.setPixel(x, y, qRgba(0, 0, 0, 255));
            if (rows[y][x] == 'o') image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    return QCursor(QPixmap::fromImage(image), 12, 9);
}

} // namespace Art
