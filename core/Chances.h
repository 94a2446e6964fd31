#pragma once
// Each horse's exact chances in a race, worked out from the track: the cards not on the track
// are the ones still to come, in an order nobody knows, so every order of them is equally
// likely. From those chances, what a bet is worth on average at the posted odds.
#include "core/GameRules.h"
#include "core/GameState.h"

#include <QString>
#include <QStringList>
#include <array>

struct RaceChances {
    std::array<double, kSuits + 1> win{};       // by horse 1..4: the chance to reach the finish first
    std::array<double, kSuits + 1> pacemaker{}; // by horse 1..4: the chance to take the pacemaker bonus
    std::array<int, kSuits + 1> multiplier{};   // by horse 1..4: the posted odds' multiplier

    // What $1 staked on `horse` returns on average, without the bonus: the multiplier on a win
    // (the stake is kept), the dollar lost otherwise.
    double ReturnPerDollar(int horse) const;
    // What the flat pacemaker bonus is worth to the horse's bettor on average, in dollars.
    double BonusValue(int horse) const;
    // What each dollar of a bet of `amount` dollars returns on average, counting the bonus: the
    // bonus is the same whatever the bet, so it counts for more on a small one.
    double ReturnPerDollarAt(int horse, int amount) const;
};

// True when `track` (the track's count of each suit, by suit 1..4) is one a deal can give:
// each count 0..4 and seven cards in all.
bool IsLegalTrack(const SuitCounts& track);

// The chances for a legal track; all zeros for any other.
RaceChances ChancesFor(const SuitCounts& track);
// The chances for the track dealt in `g`.
RaceChances TrackChances(const GameState& g);

// A return per dollar as a player reads it, in whole cents: "+9¢ per $1", "−52¢ per $1"
// ("+$1.04 per $1" from a dollar on). `spoken` gives the words a screen reader says instead:
// "plus 9 cents per dollar".
QString ReturnText(double perDollar, bool spoken = false);

// Reads a track from the command line's four counts, of spades, diamonds, clubs and hearts in
// this order. False, with `error` saying what is wrong in one line, for anything but four whole
// numbers from 0 to 4 that add up to 7.
bool ParseTrack(const QStringList& words, SuitCounts& track, QString& error);

// The table `quarlow --chances` prints for a legal track: each horse's odds, chance to win,
// chance of the pacemaker bonus, return per $1 staked and what the bonus is worth.
QString ChancesTable(const SuitCounts& track);
