#pragma once
// The board and the flow of a game, joined: the board's signals of the player's actions go to
// the flow, which plays on the board as its table.
#include "board/RaceFlow.h"
#include "board/frm_board.h"

#include <QObject>

// The flow must have been built on `board` and outlive the connections (both usually die together).
inline void PlayOn(FrmBoard& board, RaceFlow& flow) {
    QObject::connect(&board, &FrmBoard::DealAsked, &board, [&flow] { flow.DealRace(); });
    QObject::connect(&board, &FrmBoard::RaceAsked, &board, [&flow] { flow.StartRace(); });
    QObject::connect(&board, &FrmBoard::CurrentStandingsAsked, &board,
                     [&flow] { flow.ShowCurrentStandings(); });
    QObject::connect(&board, &FrmBoard::HelpAsked, &board, [&flow](int page) { flow.ShowHelp(page); });
    QObject::connect(&board, &FrmBoard::NewGameAsked, &board, [&flow] { flow.NewGame(); });
    QObject::connect(&board, &FrmBoard::StatisticsAsked, &board, [&flow] { flow.ShowStatistics(); });
    QObject::connect(&board, &FrmBoard::SoundChosen, &board, [&flow](bool on) { flow.SetSound(on); });
    QObject::connect(&board, &FrmBoard::ChancesChosen, &board, [&flow](bool on) { flow.SetShowChances(on); });
    QObject::connect(&board, &FrmBoard::PositionsAsked, &board, [&flow] { flow.SayPositions(); });
}
