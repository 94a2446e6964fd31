#pragma once
// The race summary: the four bets of the coming race; its OK arms the race button.
#include "kit/Controls.h"

#include <array>

class FrmSummary : public GameDialog {
    Q_OBJECT
public:
    FrmSummary();

    PictureBox* img_header = nullptr;
    std::array<QLabel*, 5> lbl_player{}; // rows 1..4 = horses 1..4
    std::array<QLabel*, 5> lbl_odds{};
    std::array<QLabel*, 5> lbl_bet{};
    QPushButton* btn_OK = nullptr;

    void btn_OK_Click();
};

extern Form<FrmSummary> frm_summary;
