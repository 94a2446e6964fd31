#pragma once
// The ranked rows shared by the race standings and the current standings.
#include "core/GameRules.h"
#include "kit/Layout.h"
#include "kit/PictureBox.h"

#include <array>

struct StandingsRows {
    std::array<QLabel*, 5> lbl_player{}; // places 1..4
    std::array<QLabel*, 5> lbl_total{};
    // Creates the eight labels at their places on `parent`.
    void Place(QWidget* parent);
    // Fills the rows from the banks, largest first; equal banks in player order.
    void Fill(const GameState& g, const Ranking& rows);
};

// Creates the header picture control at 39, 39 and loads header picture n ("\sound\<n>.gif")
// into it at the picture's own size. A missing or unreadable file leaves the header empty.
PictureBox* LoadStandingsHeader(QWidget* parent, int n);
