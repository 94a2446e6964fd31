// Draws the application icon for the desktop: an ace of spades on the table's green felt with a
// lucky horseshoe, the same picture as the window icon. One list of shapes is painted to PNG at
// every size of the hicolor theme and written out as SVG path text for the scalable icon, so the
// two always agree.
// Usage: make_icons OUTPUT_FOLDER  (writes OUTPUT_FOLDER/hicolor/...)
#include "assets/art/Art.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QTextStream>
#include <QtMath>
#include <cstdio>
#include <vector>

namespace {
const char* const kAppId = "org.example.quarlow";

struct Shape {
    QPainterPath path;        // in the 256 x 256 design space
    QColor fill;              // ignored when felt is set
    bool felt = false;        // the table's radial green
    QColor stroke = QColor(); // invalid: no outline
    qreal strokeWidth = 0;
};

const QPointF kFeltCentre(128, 118);
const qreal kFeltRadius = 170;
const QColor kFeltLight("#24b034"), kFeltDark("#007a08");

QPainterPath RoundedRect(const QRectF& r, qreal radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// The rounded felt tile every size shares: a dark rim around the lit cloth.
void Tile(std::vector<Shape>& shapes) {
    shapes.push_back({RoundedRect(QRectF(4, 4, 248, 248), 44), QColor("#005a08")});
    Shape cloth{RoundedRect(QRectF(10, 10, 236, 236), 39), QColor()};
    cloth.felt = true;
    shapes.push_back(cloth);
}

// A band around the bottom of a circle, open end up, with its nail holes.
void Horseshoe(std::vector<Shape>& shapes, QPointF c, qreal outer, qreal inner) {
    QPainterPath band;
    const qreal from = -40, to = 220; // degrees, y pointing down: the gap is at the top
    auto at = [&](qreal r, qreal a) {
        return c + QPointF(r * qCos(qDegreesToRadians(a)), r * qSin(qDegreesToRadians(a)));
    };
    band.moveTo(at(outer, from));
    for (qreal a = from + 5; a <= to; a += 5)
        band.lineTo(at(outer, a));
    for (qreal a = to; a >= from; a -= 5)
        band.lineTo(at(inner, a));
    band.closeSubpath();
    shapes.push_back({band, QColor("#f0c850"), false, QColor("#5a3c0c"), 4});
    for (qreal a : {-10.0, 30.0, 65.0, 115.0, 150.0, 190.0}) {
        QPainterPath hole;
        hole.addEllipse(at((outer + inner) / 2, a), 2.6, 2.6);
        shapes.push_back({hole, QColor("#5a3c0c")});
    }
}

// The full design: a tilted card with its shadow, and the horseshoe in the corner.
std::vector<Shape> LargeDesign() {
    std::vector<Shape> shapes;
    Tile(shapes);
    QTransform card;
    card.translate(128, 124);
    card.rotate(-10);
    const QPainterPath face = RoundedRect(QRectF(-66, -92, 132, 184), 14);
    QTransform shadow = card;
    shadow.translate(6, 8);
    shapes.push_back({shadow.map(face), QColor(0, 0, 0, 85)});
    shapes.push_back({card.map(face), Qt::white, false, QColor("#404040"), 3});
    QTransform spade = card;
    spade.translate(-44, -50);
    spade.scale(88, 88);
    shapes.push_back({spade.map(Art::SuitPath(1)), QColor("#141414")});
    Horseshoe(shapes, QPointF(190, 190), 45, 31);
    return shapes;
}

// Sizes up to 24 px: an upright card and a big spade read better than detail.
std::vector<Shape> SmallDesign() {
    std::vector<Shape> shapes;
    Tile(shapes);
    shapes.push_back({RoundedRect(QRectF(48, 16, 160, 224), 16), Qt::white});
    QTransform spade;
    spade.translate(56, 48);
    spade.scale(144, 160);
    shapes.push_back({spade.map(Art::SuitPath(1)), QColor("#141414")});
    return shapes;
}

QBrush FeltBrush() {
    QRadialGradient g(kFeltCentre, kFeltRadius);
    g.setColorAt(0, kFeltLight);
    g.setColorAt(1, kFeltDark);
    return g;
}

QImage Render(const std::vector<Shape>& shapes, int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    for (const Shape& s : shapes) {
        p.setBrush(s.felt ? FeltBrush() : QBrush(s.fill));
        p.setPen(s.stroke.isValid()
                     ? QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                     : QPen(Qt::NoPen));
        p.drawPath(s.path);
    }
    return img;
}

QString Num(qreal v) {
    return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$"));
}

QString SvgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            d += QString("M%1 %2").arg(Num(e.x), Num(e.y));
        } else if (e.type == QPainterPath::LineToElement) {
            d += QString("L%1 %2").arg(Num(e.x), Num(e.y));
        } else if (e.type == QPainterPath::CurveToElement) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QString("C%1 %2 %3 %4 %5 %6")
                     .arg(Num(e.x), Num(e.y), Num(c2.x), Num(c2.y), Num(end.x), Num(end.y));
            i += 2;
        }
    }
    return d + 'Z';
}

QString Svg(const std::vector<Shape>& shapes) {
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        << "  <title>Quarlow</title>\n"
        << "  <defs>\n"
        << "    <radialGradient id=\"felt\" gradientUnits=\"userSpaceOnUse\" cx=\"" << Num(kFeltCentre.x())
        << "\" cy=\"" << Num(kFeltCentre.y()) << "\" r=\"" << Num(kFeltRadius) << "\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << kFeltLight.name() << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << kFeltDark.name() << "\"/>\n"
        << "    </radialGradient>\n"
        << "  </defs>\n";
    for (const Shape& s : shapes) {
        out << "  <path d=\"" << SvgPath(s.path) << "\"";
        out << " fill-rule=\"" << (s.path.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd") << "\"";
        if (s.felt) {
            out << " fill=\"url(#felt)\"";
        } else {
            out << " fill=\"" << s.fill.name() << "\"";
            if (s.fill.alpha() < 255) out << " fill-opacity=\"" << Num(s.fill.alphaF()) << "\"";
        }
        if (s.stroke.isValid())
            out << " stroke=\"" << s.stroke.name() << "\" stroke-width=\"" << Num(s.strokeWidth)
                << "\" stroke-linejoin=\"round\"";
        out << "/>\n";
    }
    out << "</svg>\n";
    return svg;
}

bool Write(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = (argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icons")) + "/hicolor";
    const auto large = LargeDesign(), small = SmallDesign();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = QString("%1/%2x%2/apps/%3.png").arg(out).arg(size).arg(kAppId);
        QDir().mkpath(QFileInfo(file).path());
        if (!Render(size <= 24 ? small : large, size).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    const QString svg = QString("%1/scalable/apps/%2.svg").arg(out, kAppId);
    if (!Write(svg, Svg(large).toUtf8())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg));
        return 1;
    }
    return 0;
}
