// Dealing the horses and the track, the redeal rule, posting the odds and taking the bets.
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/frm_board.h"
#include "board/frm_redeal.h"
#include "core/Cards.h"
#include "core/GameRules.h"
#include "core/Platform.h"
#include "core/Sound.h"
#include "core/Speech.h"
#include "core/Waiting.h"

void FrmBoard::DealAces() {
    for (int s = 1; s <= kSuits; ++s)
        lanes_[s][0]->SetPicture(img_Card[state_.Deck[s]]);
    NameLanes();
}

void FrmBoard::NameLanes() {
    for (int s = 1; s <= kSuits; ++s)
        for (int i = 0; i <= kFinishCell; ++i)
            lanes_[s][i]->SetSpokenName(LaneCellName(state_, s, i));
}

void FrmBoard::DealTrack() {
    for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k) {
        Pause(kDealPause);
        if (Sys().Ending()) return;
        PlayWave(state_.DealSound);
        img_row1[k]->SetFramed(false);
        img_row1[k]->SetPicture(img_Card[state_.Deck[k]]);
        img_row1[k]->SetSpokenName(CardName(state_.Deck[k]));
    }

    const SuitCounts counts = CountTrack(state_);
    if (const int s = RedealSuit(counts)) {
        FrmRedeal frm_redeal(this, s);
        frm_redeal.ShowModal();
        // The notice's OK clears the board for the deal that must follow.
        if (frm_redeal.IsUnloaded()) InitNewGame();
        return;
    }

    for (int s = 1; s <= kSuits; ++s)
        SetODDS(Integer(s), counts[s]);
    // No second deal while this race is bet and run; the standings enable it again.
    SetDealEnabled(false);
    CountRace(state_);
    Pause(kDealPause);
    if (Sys().Ending()) return;
    if (!TakeBet()) return;
    ComputerBets();
    Pause(kDealPause);
    if (Sys().Ending()) return;
    ShowSummary();
}

void FrmBoard::SetODDS(Integer suit, Integer trackCount) {
    odds_[suit] = QString::fromLatin1(::SetODDS(state_, suit, trackCount).text);
}

bool FrmBoard::TakeBet() {
    FrmBet frm_bet(this, odds_);
    frm_bet.setAccessibleDescription(BetOpeningSentence(state_, odds_));
    frm_bet.ShowModal();
    const BetChoice bet = frm_bet.Choice();
    if (!frm_bet.IsUnloaded() || bet.horse == 0 || bet.amount == 0) return false;
    RecordBet(state_, Integer(bet.horse), kBetAmounts[bet.amount]);
    return true;
}

void FrmBoard::ComputerBets() {
    PlaceComputerBets(state_, FreeHorses(state_));
}

void FrmBoard::ShowSummary() {
    const auto bettors = BettorsByHorse(state_);
    std::array<SummaryRow, 5> rows;
    for (int h = 1; h <= kSuits; ++h) {
        const int p = bettors[h];
        rows[h] = {PlayerName(p), odds_[h], Dollars(state_.Players[p].Bet)};
    }
    FrmSummary frm_summary(this, state_.RaceCount, rows);
    frm_summary.ShowModal();
    if (!frm_summary.IsUnloaded()) return;
    btn_race->setEnabled(true);
    btn_race->SetPicture(img_button[1]);
    // The armed button holds the keyboard: Space or Return starts the race.
    btn_race->setFocus();
}
