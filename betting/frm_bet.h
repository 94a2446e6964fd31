#pragma once
// The bet screen: the human picks a horse and an amount before each race.
#include "kit/Announcer.h"
#include "kit/Controls.h"

#include <QString>
#include <array>

// The human's answer: a horse 1..4 and an amount button 1..4; 0 while nothing is chosen.
struct BetChoice {
    int horse = 0;
    int amount = 0;
};

class FrmBet : public GameDialog {
    Q_OBJECT
public:
    // `odds` holds each horse's posted odds text, by horse 1..4.
    FrmBet(QWidget* owner, const std::array<QString, 5>& odds);

    // What the player has chosen so far; once the dialog has closed with "Next ", the bet.
    BetChoice Choice() const { return choice_; }

    std::array<QLabel*, 3> lbl_header{};
    std::array<PictureBox*, 5> img_icon{};   // 1..4
    std::array<PictureBox*, 5> chk_bet{};    // 1..4
    std::array<QLabel*, 5> lbl_odds{};       // 1..4
    std::array<PictureBox*, 5> chk_amount{}; // 1..4
    QPushButton* btn_OK = nullptr;
    Announcer* announcer = nullptr; // speaks each pick

    QPixmap img_checked, img_unchecked;
    std::array<QPixmap, 5> img_on, img_off; // 1..4

    void chk_bet_Click(int index);
    void chk_amount_Click(int index);
    void btn_OK_Click();

private:
    void keyPressEvent(QKeyEvent* e) override;
    BetChoice choice_;
};
