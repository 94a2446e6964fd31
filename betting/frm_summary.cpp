#include "betting/frm_summary.h"

#include "assets/art/Art.h"
#include "board/frm_board.h"
#include "core/Module1.h"
#include "core/Platform.h"

Form<FrmSummary> frm_summary;

namespace {
const int kRowTop[5] = {0, 118, 142, 166, 191};
} // namespace

FrmSummary::FrmSummary() : GameDialog(QStringLiteral("Summary")) {
    SetBackground(Art::DialogBackground(Art::Dialog::Summary, ArtRatio(this)));

    btn_OK = MakeButton(this, {135, 218, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmSummary::btn_OK_Click);
    // Placeholders only: the odds, the bet screen and the computer bets write all twelve texts
    // before the summary is shown.
    const QFont font = GameFont(8.25, true);
    for (int h = 1; h <= 4; ++h) {
        const int top = kRowTop[h];
        lbl_player[h] = MakeLabel(this, {108, top, 75, 15}, QStringLiteral("Player"),
                                  Qt::AlignLeft | Qt::AlignVCenter, font);
        lbl_odds[h] = MakeLabel(this, {207, top, 35, 15}, QStringLiteral("Even"), Qt::AlignCenter, font);
        lbl_bet[h] = MakeLabel(this, {262, top, 35, 15}, QStringLiteral("$0"), Qt::AlignCenter, font);
    }
    img_header = new PictureBox(this, {39, 39, 282, 35});

    // The summary is created once per race, so it counts the races of the game.
    RaceCount = Integer(RaceCount + 1);

    // A missing or unreadable header leaves the header empty; nothing else depends on it.
    img_header->SetPicture(LoadHeaderPicture(RaceCount));

    CentreOnScreen(this);
}

void FrmSummary::btn_OK_Click() {
    frm_board->btn_race->setEnabled(true);
    frm_board->btn_race->SetPicture(frm_board->img_button[1]);
    Unload();
}
