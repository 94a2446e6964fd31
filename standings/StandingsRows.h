#pragma once
// The ranked rows shared by the race standings and the current standings.
#include "shell/Controls.h"

#include <array>

struct StandingsRows {
    std::array<QLabel*, 5> lbl_player{}; // places 1..4
    std::array<QLabel*, 5> lbl_total{};
    // Creates the eight labels at their places on `parent`.
    void Place(QWidget* parent);
    // Fills the rows from the banks, largest first.
    void Fill();
};

// Loads header picture n ("\sound\<n>.gif") into `header` at its own size; empty if unreadable.
void LoadStandingsHeader(PictureBox* header, int n);
