#include "standings/frm_win.h"

#include "assets/art/Art.h"
#include "board/frm_board.h"
#include "core/GameRules.h"
#include "standings/frm_standings.h"

#include <QPointer>

Form<FrmWin> frm_win;

FrmWin::FrmWin() : GameDialog(QStringLiteral("Winner")) {
    SetBackground(Art::DialogBackground(Art::Dialog::Win, ArtRatio(this)));
    btn_OK = MakeButton(this, {217, 208, 117, 23}, QStringLiteral("OK"));
    connect(btn_OK, &QPushButton::clicked, this, &FrmWin::btn_OK_Click);
    const QFont bold = GameFont(8.25, true);
    const QString design = QStringLiteral("Label1");
    for (int r = 1; r <= kPlayers; ++r) {
        const int top = 91 + 21 * (r - 1);
        lbl_player[r] = MakeLabel(this, {212, top, 79, 15}, design, Qt::AlignLeft | Qt::AlignTop, bold);
        lbl_total[r] = MakeLabel(this, {296, top, 47, 15}, design, Qt::AlignHCenter | Qt::AlignTop, bold);
    }
    CentreOnScreen(this);
    // Created hidden: its creation ranks the players, and its rows are copied when shown.
    frm_standings();
}

void FrmWin::Form_Activate() {
    PlayWaveFile(GameFile(QStringLiteral("\\SOUND\\26.WAV")));
    std::array<QString, 5> totals;
    FrmStandings& standings = frm_standings();
    for (int r = 1; r <= kPlayers; ++r) {
        lbl_player[r]->setText(standings.lbl_player[r]->text());
        lbl_total[r]->setText(standings.lbl_total[r]->text());
        totals[r] = lbl_total[r]->text();
    }
    const int leaders = CountLeaders(totals);
    for (int r = 1; r <= leaders; ++r) {
        for (QLabel* l : {lbl_player[r], lbl_total[r]}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(255, 0, 0));
            l->setPalette(p);
        }
    }
    // "OK" may be pressed while the rows blink; the window is gone then and the blink stops.
    const QPointer<FrmWin> self(this);
    auto setLeadersVisible = [&](bool on) {
        for (int r = 1; r <= leaders; ++r) {
            lbl_player[r]->setVisible(on);
            lbl_total[r]->setVisible(on);
        }
    };
    for (int blink = 0; blink < 5; ++blink) {
        Pause(0.15f);
        if (!self || IsUnloaded()) return;
        setLeadersVisible(false);
        Pause(0.15f);
        if (!self || IsUnloaded()) return;
        setLeadersVisible(true);
    }
}

void FrmWin::btn_OK_Click() {
    NextRace = 1;
    frm_board->SetDealCaption(QStringLiteral("&Deal Race Track 1"));
    frm_board->SetDealEnabled(true);
    if (frm_standings.Loaded()) frm_standings->Unload();
    Unload();
}
