#include "standings/frm_standings2.h"

#include "assets/art/Art.h"
#include "core/Module1.h"

Form<FrmStandings2> frm_standings2;

// No visible title: the window is borderless and has no caption to show one.
FrmStandings2::FrmStandings2() : GameDialog(QString()) {
    SetBackground(Art::DialogBackground(Art::Dialog::Standings, ArtRatio(this)));
    btn_OK = MakeButton(this, {135, 218, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmStandings2::btn_OK_Click);
    rows_.Place(this);
    // The last finished race: during a race that is the one before it.
    img_header = LoadStandingsHeader(this, RacesFinished + 5);
    CentreOnScreen(this);
    SORT_InsertionSort();
}

void FrmStandings2::SORT_InsertionSort() {
    rows_.Fill();
}

// Only closes: the current standings change no game state and nothing on the board.
void FrmStandings2::btn_OK_Click() {
    Unload();
}
