// A turned card moves its horse: the pacemaker bonus, the finish and the settlement of bets.
#include "assets/art/Art.h"
#include "board/frm_board.h"
#include "core/GameRules.h"
#include "core/Platform.h"
#include "core/Speech.h"
#include "core/Waiting.h"
#include "standings/frm_standings.h"
#include "standings/frm_win.h"

void FrmBoard::MoveRaceHorse() {
    const Integer s = state_.DealtSuit;
    auto& lane = lanes_[s];
    const Move move = AdvanceHorse(state_, s);
    const int p = state_.HorsePos[s];
    lane[p]->SetFramed(false);

    if (move == Move::Pacemaker) {
        lane[kPacemakerCell]->SetPicture(img_pacemaker[s]);
        lane[kPacemakerCell - 1]->SetPicture(img_blank);
        NameLanes();
        announcer->Say(PacemakerSentence(state_, s));
        Pause(kMovePause);
        return;
    }

    lane[p]->SetPicture(lane[p - 1]->Picture());
    lane[p - 1]->SetPicture(img_blank);
    NameLanes();
    if (move == Move::Ordinary) announcer->Moved(state_, s);

    if (move == Move::Finish) {
        for (int blink = 0; blink < 2 && !Sys().Ending(); ++blink) {
            Pause(kBlinkPause);
            lane[kFinishCell]->SetDrawn(false); // undrawn, not hidden: screen readers keep it
            Pause(kBlinkPause);
            lane[kFinishCell]->SetDrawn(true);
        }
        lbl_Race->setText(QString::number(state_.RaceNumber));
        const WinnerPayoff win = SettleWinner(state_, s);
        if (win.player) {
            lbl_Winner->setText(PlayerName(win.player));
            winner_ = win.player;
        }
        lbl_PayOFF->setText(QStringLiteral(" %1").arg(win.displayed));
        announcer->Say(FinishSentence(state_, s, win), true);
        NameResultLine();
        if (state_.RaceNumber == kRacesPerGame) btn_race->setEnabled(false);

        SettleLosers(state_);
        Pause(kMovePause);
        if (Sys().Ending()) return;
        if (state_.RaceNumber < kRacesPerGame)
            ShowStandings();
        else
            ShowWinner();
    }
    Pause(kMovePause);
}

void FrmBoard::ShowStandings() {
    FrmStandings frm_standings(this, state_, winner_);
    frm_standings.ShowModal();
    if (!frm_standings.IsUnloaded()) return;
    CountNextRace(state_);
    mnu_deal->setText(DealCaption(state_));
    SetDealEnabled(true);
    announcer->SayAfter(1000, DealHint(state_));
    // From the end of a game's first race the board's link opens the current standings.
    if (state_.NextRace >= 2) {
        // Drawn when first needed: the link stays hidden until a game's first race is over.
        if (img_clickhere->Picture().isNull()) img_clickhere->SetPicture(Art::ClickHere(ArtRatio(this)));
        img_clickhere->show();
    }
}

void FrmBoard::ShowWinner() {
    FrmWin frm_win(this, state_);
    frm_win.ShowModal();
    if (!frm_win.IsUnloaded()) return;
    RestartNextRace(state_);
    mnu_deal->setText(DealCaption(state_));
    SetDealEnabled(true);
}
