// Renders every picture of the game into a folder as PNG files, at a device pixel ratio of 1 and 2,
// plus one contact sheet per ratio, so the artwork can be looked at outside the game.
// Usage: art_sheet OUTPUT_FOLDER
#include "assets/art/Art.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <vector>

namespace {
// One picture with the stem its PNG files are saved under.
struct Item {
    QString name;
    QPixmap pix;
};

// Builds the pictures at device pixel ratio `dpr`, in the order the contact sheet lays them out.
// The cursor comes from `Art::LinkCursor()` with no ratio passed in, so its pixmap is the same on
// both passes.
std::vector<Item> AllPictures(qreal dpr) {
    std::vector<Item> items;
    // Two-digit padding, so card 7 becomes "card07" and the card files sort in number order.
    for (int n = 1; n <= 52; ++n)
        items.push_back({QString("card%1").arg(n, 2, 10, QChar('0')), Art::Card(n, dpr)});
    items.push_back({"back", Art::CardBack(dpr)});
    items.push_back({"blank", Art::BlankCell(dpr)});
    for (int s = 1; s <= 4; ++s)
        items.push_back({QString("pacemaker%1").arg(s), Art::Pacemaker(s, dpr)});
    for (int b = 0; b < 3; ++b)
        items.push_back({QString("button%1").arg(b), Art::RaceButton(b, dpr)});
    items.push_back({"line", Art::RaceLine(dpr)});
    items.push_back({"results_heading", Art::ResultsHeading(dpr)});
    items.push_back({"clickhere", Art::ClickHere(dpr)});
    for (int s = 1; s <= 4; ++s)
        items.push_back({QString("suit%1").arg(s), Art::SuitSymbol(s, dpr)});
    items.push_back({"unchecked", Art::CheckBox(false, dpr)});
    items.push_back({"checked", Art::CheckBox(true, dpr)});
    for (int i = 1; i <= 4; ++i) {
        items.push_back({QString("amount%1_off").arg(i), Art::AmountButton(i, false, dpr)});
        items.push_back({QString("amount%1_on").arg(i), Art::AmountButton(i, true, dpr)});
    }
    items.push_back({"arrow", Art::Arrow(dpr)});
    const char* dialogs[] = {"redeal", "bet", "summary", "standings", "win", "statistics"};
    // Each name labels the background of `Art::Dialog(d)` at the same index `d`.
    for (int d = 0; d < 6; ++d)
        items.push_back({QString("dialog_%1").arg(dialogs[d]), Art::DialogBackground(Art::Dialog(d), dpr)});
    items.push_back({"splash", Art::Splash(dpr)});
    items.push_back({"illustration", Art::Illustration(dpr)});
    items.push_back({"logo", Art::Logo(dpr)});
    items.push_back({"cursor", Art::LinkCursor().pixmap()});
    return items;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("art");
    QDir().mkpath(out);
    for (qreal dpr : {1.0, 2.0}) {
        const auto items = AllPictures(dpr);
        // Contact sheet: pictures laid out in rows on the table green, at logical size times dpr.
        const int sheetW = 1100;
        int x = 8, y = 8, rowH = 0;
        std::vector<QPoint> at;
        for (const auto& it : items) {
            // Layout is in logical pixels. A 200 x 100 pixmap at ratio 2 counts as 100 x 50.
            const QSize s = it.pix.deviceIndependentSize().toSize();
            // Wraps before a picture would cross the 8 px right margin. With x = 1000 and width
            // 100, 1100 > 1092, so the picture starts a new row at x = 8. A picture wider than the
            // sheet still sits at x = 8.
            if (x + s.width() > sheetW - 8) {
                x = 8;
                y += rowH + 8;
                rowH = 0;
            }
            at.push_back({x, y});
            x += s.width() + 8;
            rowH = std::max(rowH, s.height());
        }
        // The height covers the last row plus its margin and is scaled to device pixels. Setting
        // the ratio makes the painter use the same logical coordinates stored in `at`.
        QPixmap sheet(QSize(sheetW, y + rowH + 8) * dpr);
        sheet.setDevicePixelRatio(dpr);
        sheet.fill(QColor(0, 128, 0));
        QPainter p(&sheet);
        for (size_t i = 0; i < items.size(); ++i) {
            p.drawPixmap(at[i], items[i].pix);
            items[i].pix.save(QString("%1/%2@%3x.png").arg(out, items[i].name).arg(int(dpr)));
        }
        // Painting ends before the sheet is saved.
        p.end();
        sheet.save(QString("%1/sheet@%2x.png").arg(out).arg(int(dpr)));
    }
    return 0;
}
