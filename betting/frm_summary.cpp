// Scaffolding until the race summary lands.
#include "betting/frm_summary.h"

#include "board/frm_board.h"

Form<FrmSummary> frm_summary;

FrmSummary::FrmSummary() : GameDialog(QStringLiteral("Summary")) {
    for (int i = 1; i <= 4; ++i) {
        lbl_player[i] = MakeLabel(this, {108, 94 + 24 * i, 75, 15}, "", Qt::AlignLeft, GameFont(8.25, true));
        lbl_odds[i] = MakeLabel(this, {207, 94 + 24 * i, 35, 15}, "", Qt::AlignCenter, GameFont(8.25, true));
        lbl_bet[i] = MakeLabel(this, {262, 94 + 24 * i, 35, 15}, "", Qt::AlignCenter, GameFont(8.25, true));
    }
    btn_OK = MakeButton(this, {135, 218, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmSummary::btn_OK_Click);
    ++RaceCount;
}
void FrmSummary::btn_OK_Click() {
    frm_board->btn_race->setEnabled(true);
    frm_board->btn_race->SetPicture(frm_board->img_button[1]);
    Unload();
}
