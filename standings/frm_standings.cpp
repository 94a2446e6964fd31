#include "standings/frm_standings.h"

#include "assets/art/Art.h"
#include "board/frm_board.h"
#include "core/GameRules.h"

Form<FrmStandings> frm_standings;

namespace {
const int kArrowTop[5] = {0, 114, 138, 162, 187};
} // namespace

FrmStandings::FrmStandings() : GameDialog(QStringLiteral("Standings")) {
    const qreal dpr = ArtRatio(this);
    SetBackground(Art::DialogBackground(Art::Dialog::Standings, dpr));
    btn_OK = MakeButton(this, {135, 218, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmStandings::btn_OK_Click);
    rows_.Place(this);
    const QPixmap arrow = Art::Arrow(dpr);
    for (int r = 1; r <= kPlayers; ++r) {
        img_arrow[r] = new PictureBox(this, {70, kArrowTop[r], 11, 22});
        img_arrow[r]->SetPicture(arrow);
        img_arrow[r]->hide();
    }
    // The race whose bets were summarised last; the winner screen creates this window after
    // race 5, so 10.gif heads its hidden copy.
    img_header = LoadStandingsHeader(this, RaceCount + 5);
    CentreOnScreen(this);
    SORT_InsertionSort();
}

void FrmStandings::SORT_InsertionSort() {
    rows_.Fill();
    const QString winner = frm_board->lbl_Winner->text();
    for (int r = 1; r <= kPlayers; ++r)
        if (winner == lbl_player[r]->text()) img_arrow[r]->show();
}

void FrmStandings::Form_Activate() {
    PlayWaveFile(GameFile(QStringLiteral("\\SOUND\\CHEERS.WAV")));
}

void FrmStandings::btn_OK_Click() {
    NextRace = Integer(NextRace + 1);
    frm_board->SetDealCaption(QStringLiteral("Deal Race Track %1").arg(NextRace));
    frm_board->SetDealEnabled(true);
    // From the end of a game's first race the board's link opens the current standings.
    if (NextRace >= 2) frm_board->img_clickhere->show();
    Unload();
}
