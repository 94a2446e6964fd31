#pragma once
// The small helpers every part of the game uses: cards and suits, the rounded draw and the
// shuffle, sound, waiting, and reading the game's files.
#include "core/GameState.h"

#include <QByteArray>
#include <QString>

// Suit 1..4 of card 1..52.
Integer SuitOf(Integer card);

// The spoken name of card 1..52: "Ace of spades", "Seven of hearts", "King of clubs".
QString CardName(Integer card);
// The name of suit 1..4 as a word: "Spades", "Diamonds", "Clubs", "Hearts".
QString SuitName(int suit);

// x rounded to the nearest integer, a half going to the even one, whatever the rounding mode.
long RoundHalfEven(double x);

// The rounded position draw: r * (n - i) + i rounded to the nearest integer, a half going to
// the even one. Never below i, never above n.
Integer RoundedPosition(float r, int n, int i);

// Builds a new Deck: the four aces in front, the other 48 cards shuffled behind them.
void ShuffleDeck(GameState& g);

// Starts a WAV image held in memory; an empty image plays nothing.
void PlayWave(const QByteArray& sound);
// Starts the WAV file at `path`; a missing or unreadable file is silent.
void PlayWaveFile(const QString& path);

// Waits `seconds` while window events go on being handled; returns at once for 0 or less, and
// as soon as the program is ending.
void Pause(float seconds);

// Ends the program at once and cleanly, from anywhere, even inside a race: stops the sound and
// leaves every event loop.
void EndProgram();

// Reads the whole file as bytes (one character per byte) and trims blanks at both ends.
// False and an empty `text` when the file cannot be read; a missing file is never created.
bool ReadTextFile(const QString& path, QByteArray& text);

// A file beside the program, named with either separator and any letter case of its folders
// ("\SOUND\26.WAV", "\sound\6.gif"): resolves to the file that exists on this file system.
QString GameFile(const QString& relative);
