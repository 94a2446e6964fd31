// Dealing the horses and the track, the redeal rule, and posting the odds.
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/frm_board.h"
#include "board/frm_redeal.h"
#include "core/GameRules.h"

void FrmBoard::DealAces() {
    for (int s = 1; s <= 4; ++s)
        lanes_[s][0]->SetPicture(img_Card[Deck[s]]);
}

void FrmBoard::DealTrack() {
    std::array<Integer, 5> counts{};
    for (int k = 5; k <= 11; ++k) {
        Pause(0.15f);
        if (ProgramEnding) return;
        PlayWave(DealSound);
        const Integer c = Deck[k];
        img_row1[k]->SetFramed(false);
        img_row1[k]->SetPicture(img_Card[c]);
        ++counts[SuitOf(c)];
    }

    static const char* const suitWords[5] = {"", "SPADES", "DIAMONDS", "CLUBS", "HEARTS"};
    if (const int s = RedealSuit(counts)) {
        frm_redeal->lbl_message1->setText(
            QStringLiteral("There are 5 or more %1 on the race track.").arg(suitWords[s]));
        frm_redeal->lbl_message2->setText(
            QStringLiteral("You must redeal the Race Track before placing any bets."));
        frm_redeal->ShowModal();
        return;
    }

    for (int s = 1; s <= 4; ++s)
        SetODDS(Integer(s), counts[s]);
    Pause(0.15f);
    if (ProgramEnding) return;
    frm_bet->ShowModal();
    Pause(0.15f);
    if (ProgramEnding) return;
    frm_summary->ShowModal();
}

void FrmBoard::SetODDS(Integer suit, Integer trackCount) {
    const OddsEntry& odds = OddsFor(trackCount);
    frm_bet->lbl_odds[suit]->setText(QString::fromLatin1(odds.text));
    frm_summary->lbl_odds[suit]->setText(QString::fromLatin1(odds.text));
    OddsMultiplier[suit] = odds.multiplier;
}
