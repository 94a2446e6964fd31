#pragma once
// The player's record over every game played on this machine, and the two steps that keep it:
// one after each settled race, one after each finished game. Pure functions of plain values, so
// that the flow decides when a race or a game counts and the record only adds it up.
#include <QtGlobal>

struct Statistics {
    int gamesFinished = 0;
    int gamesWon = 0;      // the player first, or tied first, at the end of a game
    int bestBank = 0;      // the player's largest final bank; 0 before the first finished game
    qint64 bankTotal = 0;  // the sum of the player's final banks, for the average
    int racesWon = 0;      // races won by the player's horse
    int pacemakers = 0;    // pacemaker bonuses the player took
    int biggestPayoff = 0; // the largest single payoff the player received
    int currentStreak = 0; // games won in a row, ending with the last finished game
    int longestStreak = 0;

    // The average final bank in whole dollars, rounded half up; 0 before the first game.
    int AverageBank() const;
    bool operator==(const Statistics&) const = default;
};

// A race has been settled. `playerPayoff` is what the win paid the player at odds (0 when the
// player's horse lost); the pacemaker bonus is counted on its own.
void RecordRaceResult(Statistics& s, bool playerHorseWon, bool playerTookPacemaker, int playerPayoff);

// A game has been played to its end. A game left unfinished (a new game begun over it) is never
// recorded, so it neither counts as lost nor breaks a winning streak.
void RecordGameEnd(Statistics& s, int finalBank, bool playerWonOrTied);
