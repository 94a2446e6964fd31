#include "board/RaceFlow.h"

#include "core/Cards.h"
#include "core/GameFiles.h"
#include "core/GameRules.h"
#include "core/Platform.h"
#include "core/Waiting.h"

namespace {
GameState NewGame() {
    GameState g;
    SetUpGame(g);
    return g;
}
} // namespace

RaceFlow::RaceFlow(Platform& sys, Table& table) : RaceFlow(sys, table, NewGame()) {}

RaceFlow::RaceFlow(Platform& sys, Table& table, const GameState& start)
    : sys_(sys), table_(table), state_(start) {
    ReadTextFile(GameFile(QStringLiteral("\\SOUND\\DEALSOFT.WAV")), dealSound_);
    RefreshDealItem();
    // From the end of a game's first race the link opens the current standings.
    table_.ShowStandingsLink(NextRace(state_) >= 2);
    InitNewGame();
}

void RaceFlow::Wait(float seconds) {
    Pause(seconds);
    if (sys_.Ending()) throw GameEnded{};
}

template <class Step> void RaceFlow::Run(Step step) {
    // The deal item stays disabled until the outermost deal or race has returned, so that no
    // deal can start inside another.
    struct BusyScope {
        RaceFlow& f;
        explicit BusyScope(RaceFlow& flow) : f(flow) {
            ++f.busy_;
            f.RefreshDealItem();
        }
        ~BusyScope() {
            --f.busy_;
            f.RefreshDealItem();
        }
    } busy(*this);
    try {
        step();
    } catch (const GameEnded&) {
        // The program is ending: nothing further is shown or asked.
    }
}

void RaceFlow::RefreshDealItem() {
    table_.SetDealItem(DealCaption(state_), dealWanted_ && busy_ == 0);
}

void RaceFlow::PlayDealSound() {
    if (!dealSound_.isEmpty()) sys_.PlaySound(dealSound_);
}

void RaceFlow::DealRace() {
    if (Busy() || !dealWanted_) return;
    Run([this] {
        InitNewGame();
        DealTrack();
    });
}

void RaceFlow::StartRace() {
    // Only an armed race starts, and never a second one inside the first.
    if (Busy() || !armed_) return;
    winner_ = 0;
    table_.ShowResults(state_.RaceNumber + 1, QString(), QString());
    Run([this] { BeginRace(); });
}

void RaceFlow::ShowCurrentStandings() {
    table_.ShowCurrentStandings(state_);
}

void RaceFlow::ShowHelp(int page) {
    table_.ShowHelp(page);
}

void RaceFlow::InitNewGame() {
    table_.ShowFreshTrack();
    ResetRaceVariables(state_);
    if (BeginNewGameIfOver(state_)) {
        winner_ = 0;
        table_.ShowStandingsLink(false);
        table_.ShowResults(1, QString(), QString());
    }
    ShuffleDeck(state_);
    DealAces();
}

void RaceFlow::DealAces() {
    table_.ShowAces(state_);
}

void RaceFlow::DealTrack() {
    for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k) {
        Wait(kDealPause);
        PlayDealSound();
        table_.ShowTrackCard(k, state_.Deck[k]);
    }

    const SuitCounts counts = CountTrack(state_);
    if (const int s = RedealSuit(counts)) {
        // The notice's OK clears the board for the deal that must follow.
        if (table_.ShowRedeal(s)) InitNewGame();
        return;
    }

    for (int s = 1; s <= kSuits; ++s)
        SetODDS(s, counts[s]);
    // No second deal while this race is bet and run; its standings enable it again.
    dealWanted_ = false;
    RefreshDealItem();
    Wait(kDealPause);
    if (!TakeBet()) return;
    ComputerBets();
    Wait(kDealPause);
    ShowSummary();
}

void RaceFlow::SetODDS(int suit, int trackCount) {
    odds_[suit] = QString::fromLatin1(::SetODDS(state_, Integer(suit), Integer(trackCount)).text);
}

bool RaceFlow::TakeBet() {
    const BetChoice bet = table_.AskBet(odds_);
    if (bet.horse == 0 || bet.amount == 0) return false;
    RecordBet(state_, Integer(bet.horse), kBetAmounts[bet.amount]);
    return true;
}

void RaceFlow::ComputerBets() {
    PlaceComputerBets(state_, FreeHorses(state_));
}

void RaceFlow::ShowSummary() {
    const auto bettors = BettorsByHorse(state_);
    std::array<SummaryRow, 5> rows;
    for (int h = 1; h <= kSuits; ++h) {
        const int p = bettors[h];
        rows[h] = {PlayerName(p), odds_[h], Dollars(state_.Players[p].Bet)};
    }
    if (!table_.ShowSummary(state_.RaceNumber + 1, rows)) return;
    armed_ = true;
    table_.ArmRaceButton(true);
}

void RaceFlow::BeginRace() {
    armed_ = false;
    table_.ArmRaceButton(false);
    while (!state_.RaceOver)
        DealCard();
}

void RaceFlow::DealCard() {
    const int n = TurnCard(state_);
    PlayDealSound();
    table_.ShowTurnedCard(n);
    Wait(kMovePause);
    MoveRaceHorse();
}

void RaceFlow::MoveRaceHorse() {
    const int s = state_.DealtSuit;
    const int from = state_.HorsePos[s];
    const Move move = AdvanceHorse(state_, Integer(s));
    table_.MoveHorse(state_, s, from, state_.HorsePos[s], move == Move::Pacemaker);
    if (move == Move::Pacemaker) {
        Wait(kMovePause);
        return;
    }
    if (move == Move::Finish) {
        for (int blink = 0; blink < 2; ++blink) {
            Wait(kBlinkPause);
            table_.BlinkFinish(s, false);
            Wait(kBlinkPause);
            table_.BlinkFinish(s, true);
        }
        SettleRace(s);
        Wait(kMovePause);
        if (state_.RaceNumber < kRacesPerGame)
            ShowStandings();
        else
            ShowWinner();
    }
    Wait(kMovePause);
}

void RaceFlow::SettleRace(int suit) {
    const WinnerPayoff win = SettleWinner(state_, Integer(suit));
    if (win.player) winner_ = win.player;
    table_.ShowResults(state_.RaceNumber, win.player ? PlayerName(win.player) : QString(),
                       QStringLiteral(" %1").arg(win.displayed));
    SettleLosers(state_);
}

void RaceFlow::ShowStandings() {
    if (!table_.ShowStandings(state_, winner_)) return;
    SeeStandings(state_);
    dealWanted_ = true;
    RefreshDealItem();
    if (NextRace(state_) >= 2) table_.ShowStandingsLink(true);
}

void RaceFlow::ShowWinner() {
    if (!table_.ShowWinner(state_)) return;
    SeeStandings(state_);
    dealWanted_ = true;
    RefreshDealItem();
}
