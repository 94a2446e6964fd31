#pragma once
// The table a race is played on, as the flow of the game sees it: what it shows and what it asks
// the player. The board window is one; tests play on a table of their own. Each call shows
// values the flow has worked out; no rule is decided here.
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "core/Chances.h"
#include "core/GameState.h"
#include "core/SaveFormat.h"
#include "core/Statistics.h"

#include <QString>
#include <array>

class Table {
public:
    virtual ~Table() = default;

    // A deal begins: the track blank, no card turned, every lane cell empty and framed.
    virtual void ShowFreshTrack() = 0;
    // The four horses on their start cells (the aces at the front of the deck).
    virtual void ShowAces(const GameState& g) = 0;
    // Track card k (5..11) dealt face up.
    virtual void ShowTrackCard(int k, int card) = 0;
    // The card just turned in a race.
    virtual void ShowTurnedCard(int card) = 0;
    // The horse of `suit` moved from cell `from` to `to`; on the pacemaker cell it shows the
    // pacemaker instead of the ace. `g` already holds the move.
    virtual void MoveHorse(const GameState& g, int suit, int from, int to, bool pacemaker) = 0;
    // One half of the winner's blink on the finish cell.
    virtual void BlinkFinish(int suit, bool drawn) = 0;
    // The results line: the race, the winner's name and the payoff as shown (either may be empty).
    virtual void ShowResults(int race, const QString& winner, const QString& payoff) = 0;
    // The deal item's caption, and whether a deal can start now; whether the game can be
    // abandoned for a new one now (nothing is being dealt or run).
    virtual void SetDealItem(const QString& caption, bool enabled) = 0;
    virtual void SetNewGameItem(bool enabled) = 0;
    // The settings' menu items: the sound, and the chances on the bet screen.
    virtual void ShowSettings(const Settings& s) = 0;

    // Speech for screen readers: a sentence spoken now (moves not yet told are dropped when
    // `dropMoves` is set) or after `milliseconds`; a move, told with the others at the pace of
    // speech; and silence for the moves not yet told.
    virtual void Say(const QString& text, bool dropMoves) = 0;
    virtual void SayAfter(int milliseconds, const QString& text) = 0;
    virtual void SayMoved(const GameState& g, int suit) = 0;
    virtual void Hush() = 0;
    // The race button armed (it takes the keyboard) or not.
    virtual void ArmRaceButton(bool on) = 0;
    // The link that opens the current standings.
    virtual void ShowStandingsLink(bool on) = 0;

    // Modal screens: each returns once the player has closed it. A screen closed without its
    // answer (the program is ending) returns no bet or false.
    // The bet screen, with the sentence a screen reader speaks as it opens, and each horse's
    // chances when the player has asked to see them (null otherwise).
    virtual BetChoice AskBet(const std::array<QString, 5>& odds, const QString& opening,
                             const RaceChances* chances) = 0;
    virtual bool ShowRedeal(int suit) = 0;
    virtual bool ShowSummary(int race, const std::array<SummaryRow, 5>& rows) = 0;
    virtual bool ShowStandings(const GameState& g, int winner) = 0;
    virtual bool ShowWinner(const GameState& g) = 0;
    virtual void ShowCurrentStandings(const GameState& g) = 0;
    virtual void ShowHelp(int page) = 0;
    // The statistics; true when the player asked for them to be reset (and confirmed it).
    virtual bool ShowStatistics(const Statistics& s) = 0;
};
