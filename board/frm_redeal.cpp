/*
 * Tells the player which suit fills five or more track cells and that the track must be dealt
 * again, then plays a horse sound when it is activated; pressing OK closes it.
 */
#include "board/frm_redeal.h"

#include "assets/art/Art.h"
#include "core/GameFiles.h"
#include "core/GameState.h"
#include "core/Sound.h"
#include "kit/WindowPlacement.h"

FrmRedeal::FrmRedeal(QWidget* owner, int suit) : GameDialog(owner, QStringLiteral("Redeal")) {
    // The suit must be 1..4, and the empty entry at 0 lets it index the words directly.
    static const char* const suitWords[kSuits + 1] = {"", "SPADES", "DIAMONDS", "CLUBS", "HEARTS"};
    SetBackground(Art::DialogBackground(Art::Dialog::Redeal, ArtRatio(this)));
    lbl_message1 = MakeLabel(this, {80, 104, 221, 42},
                             QStringLiteral("There are 5 or more %1 on the race track.").arg(suitWords[suit]),
                             Qt::AlignHCenter | Qt::AlignTop, GameFont(12, false));
    lbl_message2 = MakeLabel(this, {80, 160, 221, 39},
                             QStringLiteral("You must redeal the Race Track before placing any bets."),
                             Qt::AlignHCenter | Qt::AlignTop, GameFont(9.75, false));
    lbl_message1->setWordWrap(true);
    lbl_message2->setWordWrap(true);
    btn_OK = MakeButton(this, {135, 212, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmRedeal::btn_OK_Click);
    SetCloseAnswer(btn_OK);
    CentreOnScreen(this);
}

void FrmRedeal::Form_Activate() {
    PlayWaveFile(GameFile(QStringLiteral("\\SOUND\\HORSE2.WAV")));
}

// Unloading here is what makes FrmBoard::ShowRedeal return true; a notice closed any other way
// returns false.
void FrmRedeal::btn_OK_Click() {
    Unload();
}
