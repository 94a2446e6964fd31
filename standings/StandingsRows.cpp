/*
 * Builds the two label columns, name and bank, that both standings dialogs share, and loads their
 * numbered header picture. Place must run before Fill, which writes through the labels Place
 * created; rows[r] is the player at place r.
 */
#include "standings/StandingsRows.h"
#include "kit/GameDialog.h"

void StandingsRows::Place(QWidget* parent) {
    const QFont bold = GameFont(8.25, true);
    const QString design = QStringLiteral("Label1");
    for (int r = 1; r <= kPlayers; ++r) {
        lbl_player[r] =
            MakeLabel(parent, {84, kRowTop[r], 85, 15}, design, Qt::AlignLeft | Qt::AlignTop, bold);
        lbl_total[r] =
            MakeLabel(parent, {205, kRowTop[r], 85, 15}, design, Qt::AlignHCenter | Qt::AlignTop, bold);
    }
}

void StandingsRows::Fill(const GameState& g, const Ranking& rows) {
    for (int r = 1; r <= kPlayers; ++r) {
        lbl_player[r]->setText(PlayerName(rows[r]));
        lbl_total[r]->setText(Dollars(g.Players[rows[r]].Bank));
    }
}

PictureBox* LoadStandingsHeader(QWidget* parent, int n) {
    // The box takes the picture's own size; without a picture it keeps the design size, empty.
    auto* header = new PictureBox(parent, kHeaderBox);
    const QPixmap picture = LoadHeaderPicture(n);
    if (!picture.isNull()) {
        // Sizes the box in device-independent pixels, so a 2x picture keeps its 1x layout size.
        header->resize(picture.deviceIndependentSize().toSize());
        header->SetPicture(picture);
    }
    return header;
}
