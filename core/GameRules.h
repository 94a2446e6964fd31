#pragma once
// The rules of a race and a game, as plain functions over the shared state. The windows call
// them and show the result; nothing here touches a widget.
#include "core/Module1.h"

#include <QString>
#include <array>

// The odds scale: a horse's count of track cards (0..4) gives its odds text and multiplier.
struct OddsEntry {
    const char* text;
    Integer multiplier;
};
const OddsEntry& OddsFor(int trackCount);

// Seven track cards hold at most one suit five or more times; that suit forces a redeal.
// Returns the first suit (in order 1..4) counted five or more times, or 0.
int RedealSuit(const std::array<Integer, 5>& counts);

// The race variables back to the start of a deal.
void ResetRaceVariables();
// When the last game has ended (five races run), starts a new one and returns true.
bool BeginNewGameIfOver();

// Turns the next card: DeckPos moves on, DealtSuit is set; returns the card.
Integer TurnCard();

enum class Move { Ordinary, Pacemaker, Finish };
// Moves the horse of `suit` one cell and applies what that cell means: the pacemaker bonus
// for the first horse to reach it, or the end of the race at the finish.
Move AdvanceHorse(Integer suit);

struct WinnerPayoff {
    int player = 0;        // the last player paid (the one the board names); 0 if nobody bet on it
    Integer payoff = 0;    // that player's bet times the horse's multiplier
    Integer displayed = 0; // the payoff plus the bonus when the winner also took the pacemaker
};
// Pays every bettor on the winning horse its bet times the horse's multiplier.
WinnerPayoff SettleWinner(Integer suit);
// Takes each losing bet from its bettor's bank.
void SettleLosers();

// The fixed names of players 1..4.
QString PlayerName(int player);
// "$" and the amount, no blank: "$25", "$0".
QString Dollars(int amount);

// The standings: rows 1..4 hold player indices ranked by bank, largest first; among equal
// banks the lower player index stands first.
std::array<int, 5> RankPlayers();

// How many rows, from row 1, are tied for the lead, judged from the total texts of rows 1..4.
int CountLeaders(const std::array<QString, 5>& totals);

// Shuffles entries 1..n of `list` with the rounded position draw, one random number per entry.
void ShuffleList(Integer* list, int n);

// The computers' choices: for g = 1..3, player[g] bets amount[g] on horse[g].
struct ComputerChoices {
    std::array<Integer, 4> player{};
    std::array<Integer, 4> horse{};
    std::array<Integer, 5> amount{};
};
// Draws the computers' bets over the three horses in `freeHorses` (in increasing order):
// one reseed, then ten draws (players, amounts, horses). Writes Players 1..3.
ComputerChoices PlaceComputerBets(const std::array<Integer, 3>& freeHorses);
