// Scaffolding until the standings land.
#include "standings/frm_standings.h"

#include "board/frm_board.h"

Form<FrmStandings> frm_standings;
FrmStandings::FrmStandings() : GameDialog(QStringLiteral("Standings")) {
    btn_OK = MakeButton(this, {135, 218, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmStandings::btn_OK_Click);
}
void FrmStandings::SORT_InsertionSort() {}
void FrmStandings::Form_Activate() {}
void FrmStandings::btn_OK_Click() {
    ++NextRace;
    frm_board->SetDealCaption(QStringLiteral("Deal Race Track %1").arg(NextRace));
    frm_board->SetDealEnabled(true);
    frm_board->img_clickhere->show();
    Unload();
}
