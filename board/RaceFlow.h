#pragma once
// The flow of a game: the deal, the bets, the race, the standings and the winner, in the order
// the game plays them. It owns the one game state, applies the rules to it and has its table
// show each step and ask each question. The table forwards the player's menu picks, button
// presses and link clicks here.
#include "board/Table.h"
#include "core/GameState.h"
#include "core/SaveFormat.h"
#include "core/Statistics.h"

#include <QByteArray>
#include <QString>
#include <array>

class Platform;

class RaceFlow {
public:
    // A new game on `table`, its deal item at race 1 and its horses at the start.
    RaceFlow(Platform& sys, Table& table);
    // A game that goes on from `start` (its races finished and banks), with a fresh deal.
    RaceFlow(Platform& sys, Table& table, const GameState& start);
    // The game the player left unfinished, as it was after its last settled race: the banks,
    // the deal item, the results line and the link to the current standings.
    RaceFlow(Platform& sys, Table& table, const SavedGame& saved);
    RaceFlow(const RaceFlow&) = delete;
    RaceFlow& operator=(const RaceFlow&) = delete;

    const GameState& State() const { return state_; }
    // True while a deal or a race is in progress.
    bool Busy() const { return busy_ > 0; }

    // The player's actions. Each is refused while a deal or a race is in progress; a deal also
    // while the race dealt last is still to be run and seen.
    void DealRace();
    // The armed race button released: runs the race to its finish and its standings.
    void StartRace();
    void ShowCurrentStandings();
    void ShowHelp(int page);
    // Abandons the game under way for a new one (between races only); the saved game goes.
    void NewGame();
    // The statistics, reset when the player asks.
    void ShowStatistics();
    // The settings, remembered between runs: the game's sounds, and the chances on the bet
    // screen. UseSettings takes those read at start-up without writing them again.
    void UseSettings(const Settings& s);
    void SetSound(bool on);
    void SetShowChances(bool on);
    const Settings& CurrentSettings() const { return settings_; }
    // Speech for screen readers: how to deal, and where the four horses stand.
    void SayHowToDeal();
    void SayPositions();

private:
    // The game's steps, in the order a race plays them, each on the game it is handed (the
    // flow's own).
    // Prepares a deal: blank lanes and track, a new game after the fifth race, a new deck.
    void InitNewGame(GameState& g);
    // Puts the four horses on their start cells.
    void DealAces(GameState& g);
    // Deals the seven track cards, then either the redeal notice or the odds, bets and summary.
    void DealTrack(GameState& g);
    // Posts one horse's odds from its count of track cards.
    void SetODDS(GameState& g, int suit, int trackCount);
    // The human's bet from the bet screen; false when none was made.
    bool TakeBet(GameState& g);
    // The computer players take the three horses left.
    void ComputerBets(GameState& g);
    // The race summary; its OK arms the race button.
    void ShowSummary(GameState& g);
    // Runs one race to its finish.
    void BeginRace(GameState& g);
    // Turns the next card and moves its horse.
    void DealCard(GameState& g);
    // Applies the card just turned: the move, the pacemaker bonus, the finish and settlement.
    void MoveRaceHorse(GameState& g);
    // After a finish: the standings after races 1 to 4, the winner screen after race 5.
    void ShowStandings(GameState& g);
    void ShowWinner(GameState& g);

    // Thrown out of a wait once the program is ending, and caught where the player's action
    // entered the flow: whatever the flow was doing stops there, with nothing more shown.
    struct GameEnded {};
    // Waits while the windows stay alive; a wait the end of the program cuts short ends the flow.
    void Wait(float seconds);
    // Runs a step of the player's as the one deal or race in progress.
    template <class Step> void Run(Step step);
    // Pays the winner's bettor, takes the losing bets and shows the results line.
    void SettleRace(GameState& g, int suit);
    // Keeps the race just settled: the game under way for the next start, and the statistics.
    void KeepRecords(const GameState& g, int suit, const WinnerPayoff& win);
    void RefreshDealItem();
    void PlayDealSound();

    Platform& sys_;
    Table& table_;
    GameState state_;
    std::array<QString, 5> odds_; // the posted odds texts, by horse
    int winner_ = 0;              // the player named as the last race's winner
    int payoff_ = 0;              // the payoff the results line shows for it
    QByteArray dealSound_;        // read once; empty when it could not be read
    int busy_ = 0;
    bool dealWanted_ = true; // false from a track's odds until its race's standings are seen
    bool armed_ = false;     // the race button is armed
    Statistics stats_;
    Settings settings_;
};
