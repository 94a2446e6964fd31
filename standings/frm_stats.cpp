#include "standings/frm_stats.h"

#include "assets/art/Art.h"
#include "core/GameRules.h"
#include "kit/WindowPlacement.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {
QString Games(int n) {
    return n == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(n);
}
} // namespace

std::array<QString, FrmStats::kRows> FrmStats::RowTexts(const Statistics& s) {
    // A bank means nothing before the first finished game.
    const auto bank = [&](int dollars) {
        return s.gamesFinished > 0 ? Dollars(dollars) : QStringLiteral("none yet");
    };
    return {QStringLiteral("Games finished: %1").arg(s.gamesFinished),
            QStringLiteral("Games won: %1").arg(s.gamesWon),
            QStringLiteral("Best final bank: ") + bank(s.bestBank),
            QStringLiteral("Average final bank: ") + bank(s.AverageBank()),
            QStringLiteral("Races won by your horse: %1").arg(s.racesWon),
            QStringLiteral("Pacemaker bonuses taken: %1").arg(s.pacemakers),
            QStringLiteral("Biggest single payoff: ") + Dollars(s.biggestPayoff),
            QStringLiteral("Current winning streak: ") + Games(s.currentStreak),
            QStringLiteral("Longest winning streak: ") + Games(s.longestStreak)};
}

// The title is never seen (the window is borderless); screen readers and window lists use it.
FrmStats::FrmStats(QWidget* owner, const Statistics& s) : GameDialog(owner, QStringLiteral("Statistics")) {
    SetBackground(Art::DialogBackground(Art::Dialog::Statistics, ArtRatio(this)));
    const QFont bold = GameFont(8.25, true);
    const auto texts = RowTexts(s);
    for (int r = 0; r < kRows; ++r)
        lbl_row[r] =
            MakeLabel(this, {72, 68 + 15 * r, 236, 14}, texts[r], Qt::AlignLeft | Qt::AlignTop, bold);
    // Orca reads a dialog's labels when it opens; the one sentence also serves readers that do not.
    setAccessibleDescription(QStringList(texts.begin(), texts.end()).join(QStringLiteral(", ")) +
                             QLatin1Char('.'));

    btn_OK = MakeButton(this, {70, 218, 117, 23}, QStringLiteral("OK"));
    btn_Reset = MakeButton(this, {191, 218, 117, 23}, QStringLiteral("&Reset..."));
    btn_Reset->setAccessibleDescription(QStringLiteral("Sets every statistic back to zero, after asking."));
    btn_OK->setDefault(true);
    btn_OK->setFocus();
    connect(btn_OK, &QPushButton::clicked, this, &FrmStats::btn_OK_Click);
    connect(btn_Reset, &QPushButton::clicked, this, &FrmStats::btn_Reset_Click);
    SetCloseAnswer(btn_OK);
    CentreOnScreen(this);
}

void FrmStats::btn_OK_Click() {
    Unload();
}

void FrmStats::btn_Reset_Click() {
    // Nothing is lost without a second, deliberate answer: "No" is the default and Escape says no.
    QMessageBox ask(QMessageBox::Question, QCoreApplication::applicationName(),
                    QStringLiteral("Reset all statistics to zero? This cannot be undone."),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setDefaultButton(QMessageBox::No);
    ask.setEscapeButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) {
        btn_OK->setFocus();
        return;
    }
    resetWanted_ = true;
    Unload();
}
