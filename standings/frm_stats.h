#pragma once
// The player's statistics over every game: nine rows, "OK", and "Reset", which asks first. The
// dialog only shows the values and reports the answer; the one who opened it resets and saves.
#include "core/Statistics.h"
#include "kit/GameDialog.h"
#include "kit/Layout.h"

#include <array>

class FrmStats : public GameDialog {
    Q_OBJECT
public:
    FrmStats(QWidget* owner, const Statistics& s);

    // True when the dialog closed because the player confirmed a reset.
    bool ResetWanted() const { return resetWanted_; }

    static constexpr int kRows = 9;
    std::array<QLabel*, kRows> lbl_row{};
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Reset = nullptr;

    // The rows' texts, each a whole phrase ("Games won: 2") so that a screen reader reads it alone.
    static std::array<QString, kRows> RowTexts(const Statistics& s);

    void btn_OK_Click();
    void btn_Reset_Click();

private:
    bool resetWanted_ = false;
};
