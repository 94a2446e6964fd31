#pragma once
// Cards and suits by number and name, the rounded draw, and the shuffle.
#include "core/GameState.h"
#include <QString>

// Suit 1..4 of card 1..52.
int SuitOf(int card);

// The spoken name of card 1..52: "Ace of spades", "Seven of hearts", "King of clubs".
QString CardName(int card);
// The name of suit 1..4 as a word: "Spades", "Diamonds", "Clubs", "Hearts".
QString SuitName(int suit);

// x rounded to the nearest integer, a half going to the even one, whatever the rounding mode.
long RoundHalfEven(double x);

// The rounded position draw: r * (n - i) + i rounded to the nearest integer, a half going to
// the even one. Never below i, never above n.
int RoundedPosition(float r, int n, int i);

// Builds a new Deck: the four aces in front, the other 48 cards shuffled behind them.
void ShuffleDeck(GameState& g);
