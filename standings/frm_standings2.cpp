#include "standings/frm_standings2.h"

#include "assets/art/Art.h"
#include "core/Speech.h"
#include "kit/GameDialog.h"
#include "kit/WindowPlacement.h"

// The title is never seen (the window is borderless); screen readers and window lists use it.
FrmStandings2::FrmStandings2(QWidget* owner, const GameState& g)
    : GameDialog(owner, QStringLiteral("Current standings")) {
    SetBackground(Art::DialogBackground(Art::Dialog::Standings, ArtRatio(this)));
    btn_OK = MakeButton(this, kDialogOK, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmStandings2::btn_OK_Click);
    SetCloseAnswer(btn_OK);
    rows_.Place(this);
    // The last finished race: during a race that is the one before it.
    img_header = LoadStandingsHeader(this, g.RaceNumber + 5);
    img_header->SetSpokenName(QStringLiteral("Standings after race %1").arg(g.RaceNumber));
    // The one sentence a screen reader speaks as the window opens.
    setAccessibleDescription(CurrentStandingsSentence(g));
    CentreOnScreen(this);
    SORT_InsertionSort(g);
}

void FrmStandings2::SORT_InsertionSort(const GameState& g) {
    rows_.Fill(g, RankPlayers(g));
}

// Only closes: the current standings change no game state and nothing on the board.
void FrmStandings2::btn_OK_Click() {
    Unload();
}
