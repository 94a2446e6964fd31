#pragma once
// The race standings after each of races 1 to 4: the players ranked by bank.
#include "kit/GameDialog.h"
#include "standings/StandingsRows.h"

class FrmStandings : public GameDialog {
    Q_OBJECT
public:
    // `winner` is the player the board names as the race's winner (0 for none): an arrow marks
    // that player's row.
    FrmStandings(QWidget* owner, const GameState& g, int winner);

    PictureBox* img_header = nullptr;
    std::array<PictureBox*, 5> img_arrow{}; // 1..4
    std::array<QLabel*, 5>& lbl_player = rows_.lbl_player;
    std::array<QLabel*, 5>& lbl_total = rows_.lbl_total;
    QPushButton* btn_OK = nullptr;

    void SORT_InsertionSort(const GameState& g, int winner);
    void btn_OK_Click();

protected:
    void Form_Activate() override;

private:
    StandingsRows rows_;
};
