// Scaffolding until the standings land.
#include "standings/frm_standings2.h"
Form<FrmStandings2> frm_standings2;
FrmStandings2::FrmStandings2() : GameDialog(QStringLiteral("Current Standings")) {
    btn_OK = MakeButton(this, {135, 218, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmStandings2::btn_OK_Click);
}
void FrmStandings2::SORT_InsertionSort() {}
void FrmStandings2::btn_OK_Click() { Unload(); }
