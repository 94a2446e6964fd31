/*
 * Keeps the player's running record: each race result and each game end updates a Statistics value
 * in place, and AverageBank derives the mean.
 */
#include "core/Statistics.h"

#include <algorithm>

int Statistics::AverageBank() const {
    if (gamesFinished <= 0) return 0;
    // Adding half the divisor rounds half up in integers: a total of 5 over 2 games gives (10 + 2)
    // / 4 = 3.
    return int((bankTotal * 2 + gamesFinished) / (qint64(gamesFinished) * 2));
}

void RecordRaceResult(Statistics& s, bool playerHorseWon, bool playerTookPacemaker, int playerPayoff) {
    if (playerHorseWon) {
        ++s.racesWon;
        s.biggestPayoff = std::max(s.biggestPayoff, playerPayoff);
    }
    if (playerTookPacemaker) ++s.pacemakers;
}

void RecordGameEnd(Statistics& s, int finalBank, bool playerWonOrTied) {
    // The first finished game sets bestBank outright.
    s.bestBank = s.gamesFinished == 0 ? finalBank : std::max(s.bestBank, finalBank);
    ++s.gamesFinished;
    s.bankTotal += finalBank;
    if (playerWonOrTied) {
        ++s.gamesWon;
        ++s.currentStreak;
        s.longestStreak = std::max(s.longestStreak, s.currentStreak);
    } else {
        s.currentStreak = 0;
    }
}
