#pragma once
// The race summary: the four bets of the coming race; its OK arms the race button.
#include "kit/GameDialog.h"
#include "kit/Layout.h"
#include "kit/PictureBox.h"

#include <QString>
#include <array>

// One horse's line of the summary.
struct SummaryRow {
    QString player; // who bets on the horse
    QString odds;
    QString bet;
};

class FrmSummary : public GameDialog {
    Q_OBJECT
public:
    // `race` picks the header picture; `rows` are by horse 1..4.
    FrmSummary(QWidget* owner, int race, const std::array<SummaryRow, 5>& rows);

    PictureBox* img_header = nullptr;
    std::array<QLabel*, 5> lbl_player{}; // rows 1..4 = horses 1..4
    std::array<QLabel*, 5> lbl_odds{};
    std::array<QLabel*, 5> lbl_bet{};
    QPushButton* btn_OK = nullptr;

    void btn_OK_Click();
};
