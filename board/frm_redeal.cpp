#include "board/frm_redeal.h"

#include "assets/art/Art.h"
#include "board/frm_board.h"
#include "core/Module1.h"

Form<FrmRedeal> frm_redeal;

FrmRedeal::FrmRedeal() : GameDialog(QStringLiteral("Redeal")) {
    SetBackground(Art::DialogBackground(Art::Dialog::Redeal, ArtRatio(this)));
    lbl_message1 =
        MakeLabel(this, {80, 104, 221, 42}, QStringLiteral("There are 5 or more SPADES on the race track."),
                  Qt::AlignHCenter | Qt::AlignTop, GameFont(12, false));
    lbl_message2 = MakeLabel(this, {80, 160, 221, 39}, QString(), Qt::AlignHCenter | Qt::AlignTop,
                             GameFont(9.75, false));
    lbl_message1->setWordWrap(true);
    lbl_message2->setWordWrap(true);
    btn_OK = MakeButton(this, {135, 212, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmRedeal::btn_OK_Click);
    CentreOnScreen(this);
}

void FrmRedeal::Form_Activate() {
    PlayWaveFile(GameFile(QStringLiteral("\\SOUND\\HORSE2.WAV")));
}

void FrmRedeal::btn_OK_Click() {
    Unload();
}

void FrmRedeal::Form_Unload() {
    frm_board->InitNewGame();
}
