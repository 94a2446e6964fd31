#pragma once
// The winner screen at the end of a game: the final ranking with the leaders blinking in red.
#include "kit/Controls.h"

#include <array>

class FrmWin : public GameDialog {
    Q_OBJECT
public:
    FrmWin();

    std::array<QLabel*, 5> lbl_player{}; // rows 1..4
    std::array<QLabel*, 5> lbl_total{};
    QPushButton* btn_OK = nullptr;

    void btn_OK_Click();

protected:
    void Form_Activate() override;
};

extern Form<FrmWin> frm_win;
