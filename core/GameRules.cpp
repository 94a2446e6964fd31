/*
 * Applies a race's rules to the shared GameState. It sets up the banks and resets each deal. It
 * counts the seven track cards to post odds or force a redeal, records the human's bet and draws
 * the computers' bets. It then turns cards to move horses, pays the pacemaker bonus and settles
 * the finish. RaceNumber and StandingsSeen together decide which race the deal item names, and
 * every array counts from 1.
 */
#include "core/GameRules.h"

#include "core/Cards.h"
#include "core/Platform.h"

#include <algorithm>
#include <utility>

const OddsEntry& OddsFor(int trackCount) {
    static const OddsEntry scale[] = {{"Even", 1}, {"2-1", 2}, {"3-1", 3}, {"5-1", 5}, {"10-1", 10}};
    // Counts above 4 read as 10-1 and below 0 as Even; a count of 2, for example, posts 3-1 with
    // multiplier 3.
    return scale[std::clamp(trackCount, 0, 4)];
}

void SetUpGame(GameState& g) {
    for (int i = 1; i <= kPlayers; ++i)
        g.Players[i].Bank = kStartingBank;
    g.RaceNumber = 0;
    g.StandingsSeen = true;
}

void ResetRaceVariables(GameState& g) {
    // Starting at the burned card makes the first TurnCard read position 13, the race's first
    // card.
    g.DeckPos = kBurnedCard;
    g.HorsePos.fill(0);
    g.PacemakerTaken = false;
    g.PacemakerSuit = 0;
    g.RaceOver = false;
    g.DealtSuit = 0;
    g.OddsMultiplier.fill(0);
}

bool BeginNewGameIfOver(GameState& g) {
    // Only a fifth finished race ends the game; banks and counter go back so the next deal is race
    // 1.
    if (g.RaceNumber != kRacesPerGame) return false;
    g.RaceNumber = 0;
    g.StandingsSeen = true;
    for (int i = 1; i <= kPlayers; ++i)
        g.Players[i].Bank = kStartingBank;
    g.RaceOver = false;
    return true;
}

SuitCounts CountTrack(const GameState& g) {
    SuitCounts counts{};
    for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k)
        ++counts[SuitOf(g.Deck[k])];
    return counts;
}

int RedealSuit(const SuitCounts& counts) {
    for (int s = 1; s <= kSuits; ++s)
        if (counts[s] >= kRedealCount) return s;
    return 0;
}

const OddsEntry& SetODDS(GameState& g, int suit, int trackCount) {
    const OddsEntry& odds = OddsFor(trackCount);
    g.OddsMultiplier[suit] = odds.multiplier;
    return odds;
}

void RecordBet(GameState& g, int horse, int amount) {
    g.Players[kHuman].Horse = horse;
    g.Players[kHuman].Bet = amount;
}

std::array<int, 3> FreeHorses(const GameState& g) {
    std::array<int, 3> free{};
    int n = 0;
    // The n < 3 guard keeps the array in bounds; before any bet Horse is 0, so the free horses are
    // 1, 2 and 3.
    for (int h = 1; h <= kSuits; ++h)
        if (h != g.Players[kHuman].Horse && n < 3) free[n++] = h;
    return free;
}

void ShuffleList(int* list, int n) {
    // Entry i swaps with a drawn position from i to n; entry 0 is never touched.
    for (int i = 1; i <= n; ++i) {
        const int j = RoundedPosition(Sys().Random(), n, i);
        std::swap(list[i], list[j]);
    }
}

ComputerChoices PlaceComputerBets(GameState& g, const std::array<int, 3>& freeHorses) {
    // Index 0 stays unused; each computer gets one distinct free horse and one of the first three
    // shuffled amounts, so one amount goes unused.
    int players[4] = {0, 1, 2, 3};
    std::array<int, 5> amounts = kBetAmounts;
    int horses[4] = {0, freeHorses[0], freeHorses[1], freeHorses[2]};
    Sys().Reseed();
    ShuffleList(players, 3);
    ShuffleList(amounts.data(), 4);
    ShuffleList(horses, 3);
    ComputerChoices c;
    for (int k = 1; k <= 3; ++k) {
        c.player[k] = players[k];
        c.horse[k] = horses[k];
        g.Players[players[k]].Horse = horses[k];
        g.Players[players[k]].Bet = amounts[k];
    }
    return c;
}

std::array<int, kSuits + 1> BettorsByHorse(const GameState& g) {
    std::array<int, kSuits + 1> bettor{};
    for (int i = 1; i <= kPlayers; ++i) {
        const int h = g.Players[i].Horse;
        if (h >= 1 && h <= kSuits) bettor[h] = i;
    }
    return bettor;
}

int TurnCard(GameState& g) {
    g.DeckPos = g.DeckPos + 1;
    const int n = g.Deck[g.DeckPos];
    g.DealtSuit = SuitOf(n);
    return n;
}

Move AdvanceHorse(GameState& g, int s) {
    const int p = ++g.HorsePos[s];
    // Only the first horse onto cell 4 pays the bonus, straight into its bettors' banks; returning
    // here skips the finish check, which cell 4 never meets.
    if (!g.PacemakerTaken && p == kPacemakerCell) {
        g.PacemakerTaken = true;
        g.PacemakerSuit = s;
        for (int i = 1; i <= kPlayers; ++i)
            if (g.Players[i].Horse == s) g.Players[i].Bank = g.Players[i].Bank + kPacemakerBonus;
        return Move::Pacemaker;
    }
    if (p != kFinishCell) return Move::Ordinary;
    // Finishing holds the deal item on this race until SeeStandings sets StandingsSeen.
    g.RaceNumber = g.RaceNumber + 1;
    g.RaceOver = true;
    g.StandingsSeen = false;
    return Move::Finish;
}

WinnerPayoff SettleWinner(GameState& g, int s) {
    WinnerPayoff w;
    for (int i = 1; i <= kPlayers; ++i) {
        if (g.Players[i].Horse != s) continue;
        w.player = i;
        // Only bet times multiplier is added and the stake stays in the bank: $25 at 3-1 adds $75.
        w.payoff = g.Players[i].Bet * g.OddsMultiplier[s];
        g.Players[i].Bank = g.Players[i].Bank + w.payoff;
    }
    // The bonus was already paid in AdvanceHorse; it is added only to the amount shown.
    w.displayed = g.PacemakerSuit == s ? w.payoff + kPacemakerBonus : w.payoff;
    return w;
}

void SettleLosers(GameState& g) {
    for (int t = 1; t <= kSuits; ++t) {
        // The winner stands at cell 8 and keeps its stake; bettors on every other horse lose
        // theirs.
        if (g.HorsePos[t] >= kFinishCell) continue;
        for (int i = 1; i <= kPlayers; ++i)
            if (g.Players[i].Horse == t) g.Players[i].Bank = g.Players[i].Bank - g.Players[i].Bet;
    }
}

void SeeStandings(GameState& g) {
    g.StandingsSeen = true;
}

int NextRace(const GameState& g) {
    if (!g.StandingsSeen) return g.RaceNumber;
    // After race 5's standings, 5 % 5 + 1 gives race 1; after race 2's, race 3.
    return g.RaceNumber % kRacesPerGame + 1;
}

QString DealCaption(const GameState& g) {
    const int next = NextRace(g);
    if (next <= 1) return QStringLiteral("&Deal Race Track 1");
    return QStringLiteral("Deal Race Track %1").arg(next);
}

QString LaneCellName(const GameState& g, int suit, int cell) {
    const QString place = cell == 0             ? QStringLiteral("start")
                          : cell == kFinishCell ? QStringLiteral("finish")
                                                : QStringLiteral("cell %1").arg(cell);
    // Empty cells stay nameless, so that reading a lane is one name, not nine.
    if (g.HorsePos[suit] != cell) return {};
    // Deck positions 1..4 hold each suit's ace at its own position, so Deck[suit] names this
    // lane's horse.
    QString name = CardName(g.Deck[suit]) +
                   (cell == 0 || cell == kFinishCell ? QStringLiteral(", at the ") : QStringLiteral(", "));
    name += place;
    if (g.PacemakerTaken && g.PacemakerSuit == suit && cell >= kPacemakerCell)
        name += QStringLiteral(", with the pacemaker bonus");
    return name;
}

QString PlayerName(int player) {
    return player == kHuman ? QStringLiteral("Player 1") : QStringLiteral("Computer %1").arg(player);
}

QString Dollars(int amount) {
    return QStringLiteral("$%1").arg(amount);
}

Ranking RankPlayers(const GameState& g) {
    // Insertion sort of the banks, ascending.
    int v[kPlayers + 1];
    for (int i = 1; i <= kPlayers; ++i)
        v[i] = g.Players[i].Bank;
    // Each bank goes in before the first larger value already sorted, keeping v[1..k] ascending.
    for (int k = 1; k <= kPlayers; ++k) {
        const int a = v[k];
        int m = 1;
        while (m < k && v[m] < a)
            ++m;
        for (int j = k - 1; j >= m; --j)
            v[j + 1] = v[j];
        v[m] = a;
    }
    // Row r takes the r-th largest value; equal banks go to the lowest index not yet placed.
    Ranking rows{};
    bool placed[kPlayers + 1] = {};
    for (int row = 1; row <= kPlayers; ++row) {
        // Banks 500, 525, 500, 475 for players 1..4 sort to 475, 500, 500, 525, giving rows 2, 1,
        // 3, 4.
        const int value = v[kPlayers + 1 - row];
        for (int p = 1; p <= kPlayers; ++p) {
            if (!placed[p] && g.Players[p].Bank == value) {
                placed[p] = true;
                rows[row] = p;
                break;
            }
        }
    }
    return rows;
}

int WinnerRow(const Ranking& rows, int player) {
    // Player 0 means nobody bet on the winning horse, so no row is marked.
    if (player == 0) return 0;
    for (int r = 1; r <= kPlayers; ++r)
        if (rows[r] == player) return r;
    return 0;
}

int CountLeaders(const GameState& g, const Ranking& rows) {
    const int lead = g.Players[rows[1]].Bank;
    int count = 1;
    // The rows are sorted by bank, so counting stops at the first smaller one.
    while (count < kPlayers && g.Players[rows[count + 1]].Bank == lead)
        ++count;
    return count;
}
