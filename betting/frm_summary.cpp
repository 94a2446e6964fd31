#include "betting/frm_summary.h"

#include "assets/art/Art.h"
#include "core/Speech.h"
#include "kit/WindowPlacement.h"

FrmSummary::FrmSummary(QWidget* owner, int race, const std::array<SummaryRow, 5>& rows)
    : GameDialog(owner, QStringLiteral("Summary")) {
    SetBackground(Art::DialogBackground(Art::Dialog::Summary, ArtRatio(this)));

    btn_OK = MakeButton(this, kDialogOK, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmSummary::btn_OK_Click);
    SetCloseAnswer(btn_OK);
    const QFont font = GameFont(8.25, true);
    for (int h = 1; h <= 4; ++h) {
        const int top = kRowTop[h];
        lbl_player[h] =
            MakeLabel(this, {108, top, 75, 15}, rows[h].player, Qt::AlignLeft | Qt::AlignVCenter, font);
        lbl_odds[h] = MakeLabel(this, {207, top, 35, 15}, rows[h].odds, Qt::AlignCenter, font);
        lbl_bet[h] = MakeLabel(this, {262, top, 35, 15}, rows[h].bet, Qt::AlignCenter, font);
        // The suits and the column names are only painted: each row's name says them, and a
        // screen reader reads the rows as the summary opens.
        lbl_player[h]->setAccessibleName(SummaryRowSentence(h, rows[h].player, rows[h].odds, rows[h].bet));
    }
    img_header = new PictureBox(this, kHeaderBox);
    // A missing or unreadable header leaves the header empty; nothing else depends on it.
    img_header->SetPicture(LoadHeaderPicture(race));
    img_header->SetSpokenName(QStringLiteral("Race %1 summary").arg(race));

    CentreOnScreen(this);
}

void FrmSummary::btn_OK_Click() {
    Unload();
}
