#pragma once
// The game's shared state and the small helpers every window uses.
//
// The state is a set of plain variables on the one window thread, read and written by the
// windows directly. Arrays are indexed the way the game counts: players 1..4 (0 unused),
// deck positions 1..52, suits 1..4 (1 spades, 2 diamonds, 3 clubs, 4 hearts).
#include <QByteArray>
#include <QString>
#include <cstdint>

using Integer = std::int16_t;

struct PlayerRecord {
    Integer Horse = 0; // suit bet on, 1..4; 0 before the first bet
    Integer Bet = 0;   // dollars: 10, 25, 50 or 100; 0 before the first bet
    Integer Bank = 0;  // dollars, 0..5625 over a game
};

inline constexpr int kPlayers = 4;
inline constexpr int kHuman = 4; // players 1..3 are the computers
inline constexpr int kCards = 52;
inline constexpr int kPacemakerCell = 4;
inline constexpr int kFinishCell = 8;
inline constexpr int kRacesPerGame = 5;
inline constexpr Integer kStartingBank = 500;
inline constexpr Integer kPacemakerBonus = 25;

extern PlayerRecord Players[kPlayers + 1];
extern Integer Deck[kCards + 1];
extern Integer DeckPos;
extern Integer DealtSuit;
extern Integer HorsePos[5];
extern bool PacemakerTaken;
extern Integer PacemakerSuit;
extern Integer RaceNumber;
extern Integer OddsMultiplier[5];
extern Integer RaceCount;
extern Integer RacesFinished;
extern Integer NextRace;
extern bool RaceOver;
extern QByteArray DealSound;
extern QString SoundFolder;
extern Integer HelpMode;

// Set when the program is ending, so that waits and race loops stop at once.
extern bool ProgramEnding;

// Every variable back to its value at program start (all zero, empty, false).
void ResetProgramState();

// Suit 1..4 of card 1..52.
Integer SuitOf(Integer card);

// x rounded to the nearest integer, a half going to the even one, whatever the rounding mode.
long RoundHalfEven(double x);

// The rounded position draw: r * (n - i) + i rounded to the nearest integer, a half going to
// the even one. Never below i, never above n.
Integer RoundedPosition(float r, int n, int i);

// Builds a new Deck: the four aces in front, the other 48 cards shuffled behind them.
void ShuffleDeck();

// Starts a WAV image held in memory; an empty image plays nothing.
void PlayWave(const QByteArray& sound);
// Starts the WAV file at `path`; a missing or unreadable file is silent.
void PlayWaveFile(const QString& path);

// Waits `seconds` while window events go on being handled; returns at once for 0 or less.
void Pause(float seconds);

// Reads the whole file as bytes (one character per byte) and trims blanks at both ends.
// False and an empty `text` when the file cannot be read; a missing file is never created.
bool ReadTextFile(const QString& path, QByteArray& text);

// A file beside the program, named with either separator and any letter case of its folders
// ("\SOUND\26.WAV", "\sound\6.gif"): resolves to the file that exists on this file system.
QString GameFile(const QString& relative);
