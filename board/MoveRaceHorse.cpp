// A turned card moves its horse: the pacemaker bonus, the finish and the settlement of bets.
#include "board/frm_board.h"
#include "core/GameRules.h"
#include "standings/frm_standings.h"
#include "standings/frm_win.h"

void FrmBoard::MoveRaceHorse() {
    const Integer s = DealtSuit;
    auto& lane = lanes_[s];
    const Move move = AdvanceHorse(s);
    const int p = HorsePos[s];
    lane[p]->SetFramed(false);

    if (move == Move::Pacemaker) {
        lane[kPacemakerCell]->SetPicture(img_pacemaker[s]);
        lane[kPacemakerCell - 1]->SetPicture(img_blank);
        Pause(0.36f);
        return;
    }

    lane[p]->SetPicture(lane[p - 1]->Picture());
    lane[p - 1]->SetPicture(img_blank);

    if (move == Move::Finish) {
        for (int blink = 0; blink < 2 && !ProgramEnding; ++blink) {
            Pause(0.15f);
            lane[kFinishCell]->hide();
            Pause(0.15f);
            lane[kFinishCell]->show();
        }
        lbl_Race->setText(QString::number(RaceNumber));
        const WinnerPayoff win = SettleWinner(s);
        if (win.player) lbl_Winner->setText(PlayerName(win.player));
        lbl_PayOFF->setText(QStringLiteral(" %1").arg(win.displayed));
        if (RaceNumber == kRacesPerGame) btn_race->setEnabled(false);

        SettleLosers();
        Pause(0.36f);
        if (ProgramEnding) return;
        if (RaceNumber < kRacesPerGame)
            frm_standings->ShowModal();
        else
            frm_win->ShowModal();
    }
    Pause(0.36f);
}
