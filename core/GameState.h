#pragma once
// The game's state: every variable a game and its races need, in one object. The flow of the
// game owns the one game state and hands it to the rules to change and, read-only, to the table
// and the windows that show it.
//
// Arrays are indexed the way the game counts: players 1..4 (0 unused), deck positions 1..52,
// suits 1..4 (1 spades, 2 diamonds, 3 clubs, 4 hearts).
#include <array>

inline constexpr int kPlayers = 4;
inline constexpr int kHuman = 4; // players 1..3 are the computers
inline constexpr int kSuits = 4;
inline constexpr int kCards = 52;
inline constexpr int kRanks = 13;
inline constexpr int kPacemakerCell = 4;
inline constexpr int kFinishCell = 8;
inline constexpr int kRacesPerGame = 5;
inline constexpr int kStartingBank = 500;
inline constexpr int kPacemakerBonus = 25;

// Deck positions: the aces stand at 1..4, the track is dealt from 5..11, 12 is never shown and
// the race turns cards from 13 on.
inline constexpr int kFirstTrackCard = 5;
inline constexpr int kLastTrackCard = 11;
inline constexpr int kBurnedCard = 12;
// A track holding this many cards of one suit must be dealt again.
inline constexpr int kRedealCount = 5;

// The amounts a bet can take, by amount button 1..4 (0 unused).
inline constexpr std::array<int, 5> kBetAmounts{0, 10, 25, 50, 100};

// The game's waits, in seconds: between track cards, around each move of a race, and each half
// of a blink.
inline constexpr float kDealPause = 0.15f;
inline constexpr float kMovePause = 0.36f;
inline constexpr float kBlinkPause = 0.15f;

struct PlayerRecord {
    int Horse = 0; // suit bet on, 1..4; 0 before the first bet
    int Bet = 0;   // dollars: 10, 25, 50 or 100; 0 before the first bet
    int Bank = 0;  // dollars, 0..5625 over a game
};

struct GameState {
    std::array<PlayerRecord, kPlayers + 1> Players{};
    std::array<int, kCards + 1> Deck{};
    int DeckPos = 0;   // position of the card turned last
    int DealtSuit = 0; // suit of the card just turned; 0 until the first turn of a race
    std::array<int, kSuits + 1> HorsePos{};
    bool PacemakerTaken = false;
    int PacemakerSuit = 0;
    // The one race counter: races finished in this game; 5 means it is over. The race being
    // dealt or run is the next one, and the deal item names the next race only once the last
    // one's standings have been seen (NextRace in the rules).
    int RaceNumber = 0;
    bool StandingsSeen = true; // the standings or winner screen of the last finish was closed
    std::array<int, kSuits + 1> OddsMultiplier{};
    bool RaceOver = false;
};
