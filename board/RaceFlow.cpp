/*
 * Drives one game from the player's actions. Each public action checks Busy() and the dealWanted_
 * and armed_ flags, and long steps run inside Run, which counts busy_ and catches the GameEnded
 * that Wait throws once the program is ending. A deal goes InitNewGame, DealTrack, then either the
 * redeal notice or odds, TakeBet, ComputerBets and ShowSummary, whose OK arms the race. StartRace
 * then turns cards until the race is over, and a finish settles the bets, saves the game and
 * statistics, and shows the standings or the winner, which make the deal wanted again.
 */
#include "board/RaceFlow.h"

#include "core/Cards.h"
#include "core/GameFiles.h"
#include "core/GameRules.h"
#include "core/Platform.h"
#include "core/Speech.h"
#include "core/Waiting.h"
#include "platform/Store.h"

namespace {
// Used by both the new-game constructor and NewGame, so a fresh game always starts from SetUpGame.
GameState FreshGame() {
    GameState g;
    SetUpGame(g);
    return g;
}

// A saved game as the game state it stands for: its races run and seen, its banks.
GameState Resumed(const SavedGame& saved) {
    // Only the race count and the banks come from the save; every other field keeps what SetUpGame
    // gave it.
    GameState g = FreshGame();
    g.RaceNumber = saved.racesFinished;
    for (int p = 1; p <= kPlayers; ++p)
        g.Players[p].Bank = saved.banks[p];
    return g;
}
} // namespace

RaceFlow::RaceFlow(Platform& sys, Table& table) : RaceFlow(sys, table, FreshGame()) {}

RaceFlow::RaceFlow(Platform& sys, Table& table, const SavedGame& saved)
    : RaceFlow(sys, table, Resumed(saved)) {
    // Set after the delegated constructor has run. The results line is shown only once a race has
    // finished, with an empty name when no player was named winner.
    winner_ = saved.lastWinner;
    payoff_ = saved.lastPayoff;
    if (saved.racesFinished > 0)
        table_.ShowResults(saved.racesFinished, winner_ ? PlayerName(winner_) : QString(),
                           QStringLiteral(" %1").arg(payoff_));
}

RaceFlow::RaceFlow(Platform& sys, Table& table, const GameState& start)
    : sys_(sys), table_(table), state_(start), stats_(Store::LoadStatistics()) {
    // A failed read leaves dealSound_ empty, and PlayDealSound then stays silent.
    ReadTextFile(GameFile(QStringLiteral("\\SOUND\\DEALSOFT.WAV")), dealSound_);
    table_.ShowSettings(settings_);
    RefreshDealItem();
    // From the end of a game's first race the link opens the current standings.
    table_.ShowStandingsLink(NextRace(state_) >= 2);
    // InitNewGame never waits, so it can run here outside Run without a GameEnded escaping.
    InitNewGame(state_);
}

void RaceFlow::Wait(float seconds) {
    Pause(seconds);
    // The pause finishes first; the throw unwinds to the nearest Run, so nothing after the wait is
    // shown.
    if (sys_.Ending()) throw GameEnded{};
}

// busy_ is a count, so a Run started inside another keeps the items disabled until the outermost
// one returns. The scope's destructor restores the count on a normal return and after a caught
// GameEnded alike.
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
    // Deal is enabled only when it is wanted and nothing runs; New game is enabled whenever
    // nothing runs.
    table_.SetDealItem(DealCaption(state_), dealWanted_ && busy_ == 0);
    table_.SetNewGameItem(busy_ == 0);
}

void RaceFlow::PlayDealSound() {
    if (!dealSound_.isEmpty() && sys_.SoundOn()) sys_.PlaySound(dealSound_);
}

void RaceFlow::DealRace() {
    // A deal is refused from the posted odds until that race's standings or winner screen is
    // closed with its OK.
    if (Busy() || !dealWanted_) return;
    Run([this] {
        InitNewGame(state_);
        DealTrack(state_);
    });
}

void RaceFlow::StartRace() {
    // Only an armed race starts, and never a second one inside the first.
    if (Busy() || !armed_) return;
    // The results line moves to the coming race with no name or payoff until this race settles.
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

void RaceFlow::NewGame() {
    if (Busy()) return;
    // The saved game is dropped first, so a crash here can never resume the abandoned game.
    Store::ForgetGame();
    state_ = FreshGame();
    winner_ = payoff_ = 0;
    armed_ = false;
    dealWanted_ = true;
    table_.ArmRaceButton(false);
    table_.ShowStandingsLink(false);
    table_.ShowResults(1, QString(), QString());
    // Run so the items stay disabled while the board is cleared.
    Run([this] { InitNewGame(state_); });
    SayHowToDeal();
}

void RaceFlow::ShowStatistics() {
    // Statistics are wiped and saved only when the dialog reports the player asked for a reset.
    if (!table_.ShowStatistics(stats_)) return;
    stats_ = Statistics{};
    Store::SaveStatistics(stats_);
}

void RaceFlow::UseSettings(const Settings& s) {
    settings_ = s;
    sys_.SetSoundOn(s.sound);
    table_.ShowSettings(settings_);
}

void RaceFlow::SetSound(bool on) {
    Settings s = settings_;
    s.sound = on;
    UseSettings(s);
    // Saving lives here, not in UseSettings, so the settings read at start-up are not written
    // back.
    Store::SaveSettings(settings_);
}

void RaceFlow::SetShowChances(bool on) {
    Settings s = settings_;
    s.showChances = on;
    UseSettings(s);
    Store::SaveSettings(settings_);
}

void RaceFlow::SayHowToDeal() {
    table_.SayAfter(1000, DealHint(state_));
}

void RaceFlow::SayPositions() {
    table_.Say(PositionsSentence(state_), false);
}

void RaceFlow::InitNewGame(GameState& g) {
    table_.ShowFreshTrack();
    ResetRaceVariables(g);
    // When the last game was over, a new one begins: no winner, no standings link, and results
    // back at race 1.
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
    // A nonzero suit calls for a redeal. dealWanted_ is still true, so the player can deal again;
    // if the notice is not closed with OK, the board is not cleared.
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
    // Without a bet, no computer bets or summary follow.
    if (!TakeBet(g)) return;
    ComputerBets(g);
    Wait(kDealPause);
    ShowSummary(g);
}

void RaceFlow::SetODDS(GameState& g, int suit, int trackCount) {
    odds_[suit] = QString::fromLatin1(::SetODDS(g, suit, trackCount).text);
}

bool RaceFlow::TakeBet(GameState& g) {
    const RaceChances chances = TrackChances(g);
    const BetChoice bet =
        table_.AskBet(odds_, BetOpeningSentence(g, odds_), settings_.showChances ? &chances : nullptr);
    // A zero horse or amount means the bet screen closed without a full choice. The amount is an
    // index 1..4 into kBetAmounts.
    if (bet.horse == 0 || bet.amount == 0) return false;
    RecordBet(g, bet.horse, kBetAmounts[bet.amount]);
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
    // RaceNumber counts finished races, so the summary header is the coming race's number.
    if (!table_.ShowSummary(g.RaceNumber + 1, rows)) return;
    armed_ = true;
    table_.ArmRaceButton(true);
}

void RaceFlow::BeginRace(GameState& g) {
    // Disarmed before the loop, so a second press during the race is refused by StartRace.
    armed_ = false;
    table_.ArmRaceButton(false);
    table_.Hush();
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
    const Move move = AdvanceHorse(g, s);
    // `from` is read before AdvanceHorse changes HorsePos, so the table knows which cell the horse
    // leaves.
    table_.MoveHorse(g, s, from, g.HorsePos[s], move == Move::Pacemaker);
    if (move == Move::Ordinary) table_.SayMoved(g, s);
    // A pacemaker move has its own pause and skips the closing one below.
    if (move == Move::Pacemaker) {
        table_.Say(PacemakerSentence(g, s), false);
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
    const WinnerPayoff win = SettleWinner(g, suit);
    // With no player on the winning horse, winner_ keeps the last named winner, but the payoff and
    // the results line still update.
    if (win.player) winner_ = win.player;
    payoff_ = win.displayed;
    table_.ShowResults(g.RaceNumber, win.player ? PlayerName(win.player) : QString(),
                       QStringLiteral(" %1").arg(win.displayed));
    table_.Say(FinishSentence(g, suit, win), true);
    SettleLosers(g);
    KeepRecords(g, suit, win);
}

void RaceFlow::KeepRecords(const GameState& g, int suit, const WinnerPayoff& win) {
    const PlayerRecord& human = g.Players[kHuman];
    const bool won = human.Horse == suit;
    // The pacemaker counts only when it was taken on the human's horse, and the payoff only when
    // the human won.
    RecordRaceResult(stats_, won, g.PacemakerTaken && g.PacemakerSuit == human.Horse, won ? win.payoff : 0);
    SavedGame saved;
    saved.racesFinished = g.RaceNumber;
    for (int p = 1; p <= kPlayers; ++p)
        saved.banks[p] = g.Players[p].Bank;
    saved.lastWinner = winner_;
    saved.lastPayoff = payoff_;
    if (g.RaceNumber >= kRacesPerGame) {
        const Ranking rows = RankPlayers(g);
        // The human counts as best when their bank equals the first-ranked player's bank, so a tie
        // at the top counts.
        RecordGameEnd(stats_, human.Bank, human.Bank == g.Players[rows[1]].Bank);
        Store::ForgetGame(); // a finished game is never resumed
    } else {
        Store::SaveGame(saved);
    }
    // The game first: a crash between the two writes leaves a race uncounted, never counted twice.
    Store::SaveStatistics(stats_);
}

void RaceFlow::ShowStandings(GameState& g) {
    // Closed without its OK, the standings leave the deal unwanted.
    if (!table_.ShowStandings(g, winner_)) return;
    SeeStandings(g);
    dealWanted_ = true;
    RefreshDealItem();
    // From race 2 onward the link to the current standings is shown.
    if (NextRace(g) >= 2) table_.ShowStandingsLink(true);
    SayHowToDeal();
}

void RaceFlow::ShowWinner(GameState& g) {
    if (!table_.ShowWinner(g)) return;
    SeeStandings(g);
    dealWanted_ = true;
    RefreshDealItem();
    SayHowToDeal();
}
