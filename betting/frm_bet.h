#pragma once
// The bet screen: the human picks a horse and an amount before each race.
#include "kit/Controls.h"

#include <array>

class FrmBet : public GameDialog {
    Q_OBJECT
public:
    FrmBet();

    std::array<QLabel*, 3> lbl_header{};
    std::array<PictureBox*, 5> img_icon{};   // 1..4
    std::array<PictureBox*, 5> chk_bet{};    // 1..4
    std::array<QLabel*, 5> lbl_odds{};       // 1..4
    std::array<PictureBox*, 5> chk_amount{}; // 1..4
    QPushButton* btn_OK = nullptr;

    QPixmap img_checked, img_unchecked;
    std::array<QPixmap, 5> img_on, img_off; // 1..4

    void chk_bet_Click(int index);
    void chk_amount_Click(int index);
    void btn_OK_Click();
    // Places the computer players' bets on the three horses left and writes their summary rows.
    void ComputerBets();

private:
    void keyPressEvent(QKeyEvent* e) override;
    // The amount button (1..4) showing its on picture, or 0 while no amount is chosen.
    int ChosenAmount() const;
};

extern Form<FrmBet> frm_bet;
