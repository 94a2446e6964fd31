#pragma once
// The current standings, opened from the board's link at any time after a game's first race.
#include "kit/GameDialog.h"
#include "standings/StandingsRows.h"

class FrmStandings2 : public GameDialog {
    Q_OBJECT
public:
    FrmStandings2(QWidget* owner, const GameState& g);

    PictureBox* img_header = nullptr;
    std::array<QLabel*, 5>& lbl_player = rows_.lbl_player;
    std::array<QLabel*, 5>& lbl_total = rows_.lbl_total;
    QPushButton* btn_OK = nullptr;

    void SORT_InsertionSort(const GameState& g);
    void btn_OK_Click();

private:
    StandingsRows rows_;
};
