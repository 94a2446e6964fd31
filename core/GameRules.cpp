#include "core/GameRules.h"

#include "core/Platform.h"

#include <algorithm>
#include <utility>

const OddsEntry& OddsFor(int trackCount) {
    static const OddsEntry scale[] = {{"Even", 1}, {"2-1", 2}, {"3-1", 3}, {"5-1", 5}, {"10-1", 10}};
    return scale[std::clamp(trackCount, 0, 4)];
}

int RedealSuit(const std::array<Integer, 5>& counts) {
    for (int s = 1; s <= 4; ++s)
        if (counts[s] >= 5) return s;
    return 0;
}

void ResetRaceVariables() {
    DeckPos = 12;
    std::fill(std::begin(HorsePos), std::end(HorsePos), Integer(0));
    PacemakerTaken = false;
    PacemakerSuit = 0;
    RaceOver = false;
    DealtSuit = 0;
    std::fill(std::begin(OddsMultiplier), std::end(OddsMultiplier), Integer(0));
}

bool BeginNewGameIfOver() {
    if (RaceNumber != kRacesPerGame) return false;
    RaceNumber = 0;
    RaceCount = 0;
    RacesFinished = 0;
    for (int i = 1; i <= kPlayers; ++i)
        Players[i].Bank = kStartingBank;
    RaceOver = false;
    return true;
}

Integer TurnCard() {
    DeckPos = Integer(DeckPos + 1);
    const Integer n = Deck[DeckPos];
    DealtSuit = SuitOf(n);
    return n;
}

Move AdvanceHorse(Integer s) {
    const Integer p = ++HorsePos[s];
    if (!PacemakerTaken && p == kPacemakerCell) {
        PacemakerTaken = true;
        PacemakerSuit = s;
        for (int i = 1; i <= kPlayers; ++i)
            if (Players[i].Horse == s) Players[i].Bank = Integer(Players[i].Bank + kPacemakerBonus);
        return Move::Pacemaker;
    }
    if (p != kFinishCell) return Move::Ordinary;
    RaceNumber = Integer(RaceNumber + 1);
    RaceOver = true;
    RacesFinished = Integer(RacesFinished + 1);
    return Move::Finish;
}

WinnerPayoff SettleWinner(Integer s) {
    WinnerPayoff w;
    for (int i = 1; i <= kPlayers; ++i) {
        if (Players[i].Horse != s) continue;
        w.player = i;
        w.payoff = Integer(Players[i].Bet * OddsMultiplier[s]);
        Players[i].Bank = Integer(Players[i].Bank + w.payoff);
    }
    w.displayed = PacemakerSuit == s ? Integer(w.payoff + kPacemakerBonus) : w.payoff;
    return w;
}

void SettleLosers() {
    for (int t = 1; t <= 4; ++t) {
        if (HorsePos[t] >= kFinishCell) continue;
        for (int i = 1; i <= kPlayers; ++i)
            if (Players[i].Horse == t) Players[i].Bank = Integer(Players[i].Bank - Players[i].Bet);
    }
}

QString PlayerName(int player) {
    return player == kHuman ? QStringLiteral("Player 1") : QStringLiteral("Computer %1").arg(player);
}

QString Dollars(int amount) {
    return QStringLiteral("$%1").arg(amount);
}

std::array<int, 5> RankPlayers() {
    // Insertion sort of the banks, ascending.
    Integer v[kPlayers + 1];
    for (int i = 1; i <= kPlayers; ++i)
        v[i] = Players[i].Bank;
    for (int k = 1; k <= kPlayers; ++k) {
        const Integer a = v[k];
        int m = 1;
        while (m < k && v[m] < a)
            ++m;
        for (int j = k - 1; j >= m; --j)
            v[j + 1] = v[j];
        v[m] = a;
    }
    // Row r takes the r-th largest value; equal banks go to the lowest index not yet placed.
    std::array<int, 5> rows{};
    bool placed[kPlayers + 1] = {};
    for (int row = 1; row <= kPlayers; ++row) {
        const Integer value = v[kPlayers + 1 - row];
        for (int p = 1; p <= kPlayers; ++p) {
            if (!placed[p] && Players[p].Bank == value) {
                placed[p] = true;
                rows[row] = p;
                break;
            }
        }
    }
    return rows;
}

int CountLeaders(const std::array<QString, 5>& t) {
    int count = t[2] != t[1] ? 1 : 2;
    if (t[2] == t[1] && t[3] == t[1]) count = 3;
    if (t[2] == t[1] && t[3] == t[1] && t[4] == t[1]) count = 4;
    return count;
}

void ShuffleList(Integer* list, int n) {
    for (int i = 1; i <= n; ++i) {
        const int j = RoundedPosition(Sys().Random(), n, i);
        std::swap(list[i], list[j]);
    }
}

ComputerChoices PlaceComputerBets(const std::array<Integer, 3>& freeHorses) {
    Integer players[4] = {0, 1, 2, 3};
    Integer amounts[5] = {0, 10, 25, 50, 100};
    Integer horses[4] = {0, freeHorses[0], freeHorses[1], freeHorses[2]};
    Sys().Reseed();
    ShuffleList(players, 3);
    ShuffleList(amounts, 4);
    ShuffleList(horses, 3);
    ComputerChoices c;
    for (int g = 1; g <= 3; ++g) {
        c.player[g] = players[g];
        c.horse[g] = horses[g];
        c.amount[g] = amounts[g];
        Players[players[g]].Horse = horses[g];
        Players[players[g]].Bet = amounts[g];
    }
    std::copy(std::begin(amounts), std::end(amounts), c.amount.begin());
    return c;
}
