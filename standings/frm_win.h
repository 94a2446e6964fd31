#pragma once
// The winner screen at the end of a game: the final ranking with the leaders blinking in red.
#include "core/GameRules.h"
#include "kit/GameDialog.h"
#include "kit/Layout.h"

#include <array>

class FrmWin : public GameDialog {
    Q_OBJECT
public:
    FrmWin(QWidget* owner, const GameState& g);

    std::array<QLabel*, 5> lbl_player{}; // rows 1..4
    std::array<QLabel*, 5> lbl_total{};
    QPushButton* btn_OK = nullptr;

    void btn_OK_Click();

protected:
    void Form_Activate() override;

private:
    int leaders_ = 0;
};
