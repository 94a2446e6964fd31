#pragma once
// The rules of a race and a game, as plain functions over the game state. The flow calls them
// and has the result shown; nothing here touches a widget.
#include "core/GameState.h"

#include <QString>
#include <array>

// The odds scale: a horse's count of track cards (0..4) gives its odds text and multiplier.
struct OddsEntry {
    const char* text;
    int multiplier;
};
const OddsEntry& OddsFor(int trackCount);

using SuitCounts = std::array<int, kSuits + 1>; // by suit 1..4

// Board creation: every bank at the starting amount, no race run, the deal item at race 1.
void SetUpGame(GameState& g);

// The race variables back to the start of a deal.
void ResetRaceVariables(GameState& g);
// When the last game has ended (five races run), starts a new one and returns true.
bool BeginNewGameIfOver(GameState& g);

// Counts the seven track cards of each suit.
SuitCounts CountTrack(const GameState& g);
// The first suit (in order 1..4) the track holds five or more times, forcing a redeal; or 0.
int RedealSuit(const SuitCounts& counts);
// Posts the odds of one horse from its count of track cards; returns them for the screens.
const OddsEntry& SetODDS(GameState& g, int suit, int trackCount);

// Records the human's choice: `amount` dollars on the horse of `horse`.
void RecordBet(GameState& g, int horse, int amount);
// The three horses the human did not take, in increasing order.
std::array<int, 3> FreeHorses(const GameState& g);

// The computers' choices: for g = 1..3, player[g] bets on horse[g].
struct ComputerChoices {
    std::array<int, 4> player{};
    std::array<int, 4> horse{};
};
// Draws the computers' bets over the three horses in `freeHorses` (in increasing order):
// one reseed, then ten draws (players, amounts, horses). Writes Players 1..3.
ComputerChoices PlaceComputerBets(GameState& g, const std::array<int, 3>& freeHorses);
// The player betting on each horse, by horse 1..4 (0 where nobody does).
std::array<int, kSuits + 1> BettorsByHorse(const GameState& g);

// Turns the next card: DeckPos moves on, DealtSuit is set; returns the card.
int TurnCard(GameState& g);

enum class Move { Ordinary, Pacemaker, Finish };
// Moves the horse of `suit` one cell and applies what that cell means: the pacemaker bonus
// for the first horse to reach it, or the end of the race at the finish.
Move AdvanceHorse(GameState& g, int suit);

struct WinnerPayoff {
    int player = 0;    // the last player paid (the one the board names); 0 if nobody bet on it
    int payoff = 0;    // that player's bet times the horse's multiplier
    int displayed = 0; // the payoff plus the bonus when the winner also took the pacemaker
};
// Pays every bettor on the winning horse its bet times the horse's multiplier.
WinnerPayoff SettleWinner(GameState& g, int suit);
// Takes each losing bet from its bettor's bank.
void SettleLosers(GameState& g);

// The standings (or, after race 5, the winner screen) of the race just finished have been
// closed: the deal item moves on to the next race, or back to race 1 once the game is over.
void SeeStandings(GameState& g);
// The race the deal item names: the race after the last finish once its standings have been
// seen (1 after a whole game), that finished race until then.
int NextRace(const GameState& g);
// The deal item's caption for the next race: with its accelerator for race 1 only.
QString DealCaption(const GameState& g);

// What a screen reader says of cell 0..8 of a suit's lane: the horse standing there ("Ace of
// spades, cell 3", "... at the start", "... at the finish", with the pacemaker bonus once
// taken); an empty cell has no name.
QString LaneCellName(const GameState& g, int suit, int cell);

// The fixed names of players 1..4.
QString PlayerName(int player);
// "$" and the amount, no blank: "$25", "$0".
QString Dollars(int amount);

// The standings: rows 1..4 hold player indices ranked by bank, largest first; among equal
// banks the lower player index stands first.
using Ranking = std::array<int, kPlayers + 1>;
Ranking RankPlayers(const GameState& g);
// The row (1..4) of `player` in the ranking; 0 when the player is 0 or not ranked.
int WinnerRow(const Ranking& rows, int player);
// How many rows, from row 1, share the leading bank.
int CountLeaders(const GameState& g, const Ranking& rows);

// Shuffles entries 1..n of `list` with the rounded position draw, one random number per entry.
void ShuffleList(int* list, int n);
