#include "standings/frm_win.h"

#include "assets/art/Art.h"
#include "core/GameFiles.h"
#include "core/Sound.h"
#include "core/Speech.h"
#include "core/Waiting.h"
#include "kit/WindowPlacement.h"

FrmWin::FrmWin(QWidget* owner, const GameState& g) : GameDialog(owner, QStringLiteral("Winner")) {
    SetBackground(Art::DialogBackground(Art::Dialog::Win, ArtRatio(this)));
    btn_OK = MakeButton(this, {217, 208, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmWin::btn_OK_Click);
    SetCloseAnswer(btn_OK);
    const QFont bold = GameFont(8.25, true);
    const Ranking rows = RankPlayers(g);
    for (int r = 1; r <= kPlayers; ++r) {
        const int top = 91 + 21 * (r - 1);
        lbl_player[r] =
            MakeLabel(this, {212, top, 79, 15}, PlayerName(rows[r]), Qt::AlignLeft | Qt::AlignTop, bold);
        lbl_total[r] = MakeLabel(this, {296, top, 47, 15}, Dollars(g.Players[rows[r]].Bank),
                                 Qt::AlignHCenter | Qt::AlignTop, bold);
    }
    leaders_ = CountLeaders(g, rows);
    // The one sentence a screen reader speaks as the window opens.
    setAccessibleDescription(WinnerSentence(g));
    CentreOnScreen(this);
}

void FrmWin::Form_Activate() {
    PlayWaveFile(GameFile(QStringLiteral("\\SOUND\\26.WAV")));
    // "OK" may be pressed while the rows blink; the window has closed then and the blink stops.
    // The rows blink by their ink, not by hiding, so that screen readers keep reading them.
    auto setLeadersVisible = [&](bool on) {
        for (int r = 1; r <= leaders_; ++r) {
            for (QLabel* l : {lbl_player[r], lbl_total[r]}) {
                QPalette p = l->palette();
                p.setColor(QPalette::WindowText, on ? QColor(255, 0, 0) : QColor(Qt::transparent));
                l->setPalette(p);
            }
        }
    };
    setLeadersVisible(true);
    for (int blink = 0; blink < 5; ++blink) {
        Pause(kBlinkPause);
        if (IsUnloaded()) return;
        setLeadersVisible(false);
        Pause(kBlinkPause);
        if (IsUnloaded()) return;
        setLeadersVisible(true);
    }
}

void FrmWin::btn_OK_Click() {
    Unload();
}
