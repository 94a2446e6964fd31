/*
 * Builds the race-standings dialog: background, OK button, the shared ranked rows, one hidden
 * arrow per row and the header. It then ranks the players and shows the winner's arrow.
 * SORT_InsertionSort runs last because it needs the rows and arrows already made.
 */
#include "standings/frm_standings.h"

#include "assets/art/Art.h"
#include "core/GameFiles.h"
#include "core/Sound.h"
#include "core/Speech.h"
#include "kit/GameDialog.h"
#include "kit/WindowPlacement.h"

namespace {
// Index 0 is unused so that places 1 to 4 index it directly.
const int kArrowTop[5] = {0, 114, 138, 162, 187};
} // namespace

FrmStandings::FrmStandings(QWidget* owner, const GameState& g, int winner)
    : GameDialog(owner, QStringLiteral("Standings")) {
    const qreal dpr = ArtRatio(this);
    SetBackground(Art::DialogBackground(Art::Dialog::Standings, dpr));
    btn_OK = MakeButton(this, kDialogOK, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmStandings::btn_OK_Click);
    SetCloseAnswer(btn_OK);
    rows_.Place(this);
    const QPixmap arrow = Art::Arrow(dpr);
    for (int r = 1; r <= kPlayers; ++r) {
        img_arrow[r] = new PictureBox(this, {70, kArrowTop[r], 11, 22});
        img_arrow[r]->SetPicture(arrow);
        img_arrow[r]->SetSpokenName(QStringLiteral("Race winner"));
        img_arrow[r]->hide();
    }
    // The race whose bets were summarised last.
    img_header = LoadStandingsHeader(this, g.RaceNumber + 5);
    img_header->SetSpokenName(QStringLiteral("Standings after race %1").arg(g.RaceNumber));
    // The one sentence a screen reader speaks as the window opens.
    setAccessibleDescription(StandingsSentence(g));
    CentreOnScreen(this);
    SORT_InsertionSort(g, winner);
}

void FrmStandings::SORT_InsertionSort(const GameState& g, int winner) {
    const Ranking rows = RankPlayers(g);
    rows_.Fill(g, rows);
    // A row of 0 shows no arrow; otherwise only that row's arrow appears.
    if (const int r = WinnerRow(rows, winner)) img_arrow[r]->show();
}

void FrmStandings::Form_Activate() {
    PlayWaveFile(GameFile(QStringLiteral("\\SOUND\\CHEERS.WAV")));
}

void FrmStandings::btn_OK_Click() {
    Unload();
}
