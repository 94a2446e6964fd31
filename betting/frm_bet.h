#pragma once
// The bet screen: the human picks a horse and an amount before each race.
#include "core/Chances.h"
#include "kit/Announcer.h"
#include "kit/GameDialog.h"
#include "kit/Layout.h"
#include "kit/PictureBox.h"

#include <QString>
#include <array>
#include <optional>

// The human's answer: a horse 1..4 and an amount button 1..4; 0 while nothing is chosen.
struct BetChoice {
    int horse = 0;
    int amount = 0;
};

class FrmBet : public GameDialog {
    Q_OBJECT
public:
    // `odds` holds each horse's posted odds text, by horse 1..4. With `chances`, the screen also
    // shows each horse's chance to win and its average return per $1, in the margins beside the
    // table so that nothing else moves; without, it is the plain bet screen.
    FrmBet(QWidget* owner, const std::array<QString, 5>& odds, const RaceChances* chances = nullptr);

    // What the player has chosen so far; once the dialog has closed with "Next ", the bet.
    BetChoice Choice() const { return choice_; }

    std::array<QLabel*, 3> lbl_header{};
    std::array<PictureBox*, 5> img_icon{};   // 1..4
    std::array<PictureBox*, 5> chk_bet{};    // 1..4
    std::array<QLabel*, 5> lbl_odds{};       // 1..4
    std::array<PictureBox*, 5> chk_amount{}; // 1..4
    QPushButton* btn_OK = nullptr;
    Announcer* announcer = nullptr; // speaks each pick
    // Only with chances: the column headers, each horse's chance to win and return per $1
    // (1..4), and the note under "Next " that says whether the return counts the bonus.
    QLabel* lbl_win_header = nullptr;
    QLabel* lbl_return_header = nullptr;
    std::array<QLabel*, 5> lbl_win{};
    std::array<QLabel*, 5> lbl_return{};
    QLabel* lbl_chances_note = nullptr;

    QPixmap img_checked, img_unchecked;
    std::array<QPixmap, 5> img_on, img_off; // 1..4

    void chk_bet_Click(int index);
    void chk_amount_Click(int index);
    void btn_OK_Click();

private:
    void keyPressEvent(QKeyEvent* e) override;
    void AddChances();
    // The returns per $1 and what a screen reader says of each horse's chances: without the
    // bonus until an amount is picked, then with it at that amount.
    void ShowReturns();
    BetChoice choice_;
    std::optional<RaceChances> chances_;
};
