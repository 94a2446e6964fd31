// Scaffolding until the winner screen lands.
#include "standings/frm_win.h"

#include "board/frm_board.h"

Form<FrmWin> frm_win;
FrmWin::FrmWin() : GameDialog(QStringLiteral("Winner")) {
    btn_OK = MakeButton(this, {217, 208, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmWin::btn_OK_Click);
}
void FrmWin::Form_Activate() {}
void FrmWin::btn_OK_Click() {
    NextRace = 1;
    frm_board->SetDealCaption(QStringLiteral("&Deal Race Track 1"));
    frm_board->SetDealEnabled(true);
    Unload();
}
