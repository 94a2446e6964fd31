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
    InitNewGame(state_);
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
        InitNewGame(state_);
        DealTrack(state_);
    });
}

void RaceFlow::StartRace() {
    // Only an armed race starts, and never a second one inside the first.
    if (Busy() || !armed_) return;
    winner_ = 0;
    table_.ShowResults(state_.RaceNumber + 1, QString(), QString());
    Run([this] { BeginRace(state_); });
}

void RaceFlow::ShowCurrentStandings() {
    table_.ShowCurrentStandings(state_);
}

void RaceFlow::ShowHelp(int page) {
    table_.ShowHelp(page);
}

void RaceFlow::InitNewGame(GameState& g) {
    table_.ShowFreshTrack();
    ResetRaceVariables(g);
    if (BeginNewGameIfOver(g)) {
        winner_ = 0;
        table_.ShowStandingsLink(false);
        table_.ShowResults(1, QString(), QString());
    }
    ShuffleDeck(g);
    DealAces(g);
}

void RaceFlow::DealAces(GameState& g) {
    table_.ShowAces(g);
}

void RaceFlow::DealTrack(GameState& g) {
    for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k) {
        Wait(kDealPause);
        PlayDealSound();
        table_.ShowTrackCard(k, g.Deck[k]);
    }

    const SuitCounts counts = CountTrack(g);
    if (const int s = RedealSuit(counts)) {
        // The notice's OK clears the board for the deal that must follow.
        if (table_.ShowRedeal(s)) InitNewGame(g);
        return;
    }

    for (int s = 1; s <= kSuits; ++s)
        SetODDS(g, s, counts[s]);
    // No second deal while this race is bet and run; its standings enable it again.
    dealWanted_ = false;
    RefreshDealItem();
    Wait(kDealPause);
    if (!TakeBet(g)) return;
    ComputerBets(g);
    Wait(kDealPause);
    ShowSummary(g);
}

void RaceFlow::SetODDS(GameState& g, int suit, int trackCount) {
    odds_[suit] = QString::fromLatin1(::SetODDS(g, Integer(suit), Integer(trackCount)).text);
}

bool RaceFlow::TakeBet(GameState& g) {
    const BetChoice bet = table_.AskBet(odds_);
    if (bet.horse == 0 || bet.amount == 0) return false;
    RecordBet(g, Integer(bet.horse), kBetAmounts[bet.amount]);
    return true;
}

void RaceFlow::ComputerBets(GameState& g) {
    PlaceComputerBets(g, FreeHorses(g));
}

void RaceFlow::ShowSummary(GameState& g) {
    const auto bettors = BettorsByHorse(g);
    std::array<SummaryRow, 5> rows;
    for (int h = 1; h <= kSuits; ++h) {
        const int p = bettors[h];
        rows[h] = {PlayerName(p), odds_[h], Dollars(g.Players[p].Bet)};
    }
    if (!table_.ShowSummary(g.RaceNumber + 1, rows)) return;
    armed_ = true;
    table_.ArmRaceButton(true);
}

void RaceFlow::BeginRace(GameState& g) {
    armed_ = false;
    table_.ArmRaceButton(false);
    while (!g.RaceOver)
        DealCard(g);
}

void RaceFlow::DealCard(GameState& g) {
    const int n = TurnCard(g);
    PlayDealSound();
    table_.ShowTurnedCard(n);
    Wait(kMovePause);
    MoveRaceHorse(g);
}

void RaceFlow::MoveRaceHorse(GameState& g) {
    const int s = g.DealtSuit;
    const int from = g.HorsePos[s];
    const Move move = AdvanceHorse(g, Integer(s));
    table_.MoveHorse(g, s, from, g.HorsePos[s], move == Move::Pacemaker);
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
        SettleRace(g, s);
        Wait(kMovePause);
        if (g.RaceNumber < kRacesPerGame)
            ShowStandings(g);
        else
            ShowWinner(g);
    }
    Wait(kMovePause);
}

void RaceFlow::SettleRace(GameState& g, int suit) {
    const WinnerPayoff win = SettleWinner(g, Integer(suit));
    if (win.player) winner_ = win.player;
    table_.ShowResults(g.RaceNumber, win.player ? PlayerName(win.player) : QString(),
                       QStringLiteral(" %1").arg(win.displayed));
    SettleLosers(g);
}

void RaceFlow::ShowStandings(GameState& g) {
    if (!table_.ShowStandings(g, winner_)) return;
    SeeStandings(g);
    dealWanted_ = true;
    RefreshDealItem();
    if (NextRace(g) >= 2) table_.ShowStandingsLink(true);
}

void RaceFlow::ShowWinner(GameState& g) {
    if (!table_.ShowWinner(g)) return;
    SeeStandings(g);
    dealWanted_ = true;
    RefreshDealItem();
}
