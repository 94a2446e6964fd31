#pragma once
// The current standings, opened from the board's link at any time after a game's first race.
#include "standings/StandingsRows.h"

class FrmStandings2 : public GameDialog {
    Q_OBJECT
public:
    FrmStandings2();

    PictureBox* img_header = nullptr;
    std::array<QLabel*, 5>& lbl_player = rows_.lbl_player;
    std::array<QLabel*, 5>& lbl_total = rows_.lbl_total;
    QPushButton* btn_OK = nullptr;

    void SORT_InsertionSort();
    void btn_OK_Click();

private:
    StandingsRows rows_;
};

extern Form<FrmStandings2> frm_standings2;
