// Scaffolding until the bet screen lands.
#include "betting/frm_bet.h"

#include "board/frm_board.h"

Form<FrmBet> frm_bet;

FrmBet::FrmBet() : GameDialog(QStringLiteral("Bet")) {
    for (int i = 1; i <= 4; ++i) lbl_odds[i] = MakeLabel(this, {154, 94 + 24 * i, 70, 15}, "Even", Qt::AlignCenter, GameFont(8.25, true));
    btn_OK = MakeButton(this, {135, 218, 117, 23}, QStringLiteral("Next "));
    connect(btn_OK, &QPushButton::clicked, this, &FrmBet::btn_OK_Click);
    frm_board->SetDealEnabled(false);
}
void FrmBet::chk_bet_Click(int) {}
void FrmBet::chk_amount_Click(int) {}
void FrmBet::ComputerBets() {}
void FrmBet::btn_OK_Click() { Unload(); }
