#pragma once
// What the game says to a player who listens instead of looking: short sentences built from the
// game state, for a screen reader to speak. Nothing here touches a widget.
#include "core/GameRules.h"

#include <QString>
#include <vector>

// Odds as spoken: "even", "2 to 1", "10 to 1" (from the posted text or the multiplier).
QString SpokenOdds(const QString& posted);
QString SpokenOdds(int multiplier);

// Where all four horses stand: "Spades 3, diamonds 5, clubs 2, hearts 4" (0 is the start).
QString PositionsSentence(const GameState& g);

// The horses that moved since the last report, in the order they first moved, by where they
// stand now: "Spades 3, clubs 2". Empty when none moved.
class MoveTally {
public:
    void Add(int suit);
    bool Empty() const { return suits_.empty(); }
    void Clear() { suits_.clear(); }
    // The report, and the tally starts again.
    QString Take(const GameState& g);

private:
    std::vector<int> suits_;
};

// The fresh board's hint.
QString DealHint(const GameState& g);
// The bet screen as it opens: the bank, each horse's odds and the keys.
QString BetOpeningSentence(const GameState& g, const std::array<QString, 5>& odds);
// A pick on the bet screen: the horse and, once chosen, the amount; says when "Next" is ready.
QString BetPickSentence(int horse, const QString& odds, int amount);
// One summary row: "Spades: Computer 1, 3 to 1, $10".
QString SummaryRowSentence(int horse, const QString& player, const QString& odds, const QString& bet);

// The first horse past the pacemaker line and who collects the bonus.
QString PacemakerSentence(const GameState& g, int suit);
// The finish: the winner, its odds, and who collects what.
QString FinishSentence(const GameState& g, int suit, const WinnerPayoff& win);
// The board's result line read as one: "Race 2, winner Player 1, payoff $100".
QString ResultLineSentence(int race, const QString& winner, int payoff);

// The results screens as they open.
// After a race: "Diamonds won race 1 at 2 to 1; Computer 3 collects $50. You lost $25; your
// bank is $475, third place."
QString StandingsSentence(const GameState& g);
// The current standings: the player's bank and place, and the leader.
QString CurrentStandingsSentence(const GameState& g);
// The end of a game: who won with how much, and where the player finished.
QString WinnerSentence(const GameState& g);
