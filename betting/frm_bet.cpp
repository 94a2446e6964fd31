/*
 * Builds the betting dialog: four horses, one per suit, each with a tick box and odds, and four
 * bet amounts that appear once a horse is ticked. Mouse clicks and the S, D, C, H and 1 to 4 keys
 * go through the same click handlers, which keep choice_ and the pictures in step and speak the
 * choice through announcer. When chances are given, extra labels show each horse's win percentage
 * and return per dollar, refreshed by ShowReturns on each amount pick. Next stays disabled until
 * an amount is chosen, and btn_OK_Click closes the dialog only when both a horse and an amount are
 * set.
 */
#include "betting/frm_bet.h"

#include "assets/art/Art.h"
#include "core/Cards.h"
#include "core/GameState.h"
#include "core/Speech.h"
#include "kit/WindowPlacement.h"

#include <QKeyEvent>

namespace {
// Index 0 is empty so indices 1 to 4 match the suit numbers used by every array and loop here;
// kAmountTop gives each amount button's row top.
const QRect kIcon[5] = {{}, {72, 113, 19, 20}, {73, 139, 18, 18}, {72, 163, 22, 20}, {73, 189, 20, 18}};
const int kAmountTop[5] = {0, 124, 144, 164, 184};
} // namespace

FrmBet::FrmBet(QWidget* owner, const std::array<QString, 5>& odds, const RaceChances* chances)
    : GameDialog(owner, QStringLiteral("Bet")) {
    const qreal dpr = ArtRatio(this);
    SetBackground(Art::DialogBackground(Art::Dialog::Bet, dpr));
    img_checked = Art::CheckBox(true, dpr);
    img_unchecked = Art::CheckBox(false, dpr);
    for (int i = 1; i <= 4; ++i) {
        img_on[i] = Art::AmountButton(i, true, dpr);
        img_off[i] = Art::AmountButton(i, false, dpr);
    }

    const QFont font = GameFont(8.25, true);
    const char* const headers[3] = {"Horse", "Odds", "$ Bet"};
    const int headerLeft[3] = {71, 154, 233};
    for (int k = 0; k < 3; ++k)
        lbl_header[k] = MakeLabel(this, {headerLeft[k], 94, 61, 13}, QString::fromLatin1(headers[k]),
                                  Qt::AlignCenter, font);
    for (int i = 1; i <= 4; ++i) {
        img_icon[i] = new PictureBox(this, kIcon[i]);
        img_icon[i]->SetPicture(Art::SuitSymbol(i, dpr));
        img_icon[i]->SetSpokenName(SuitName(i));
        chk_bet[i] = new PictureBox(this, {116, kRowTop[i], 13, 13});
        connect(chk_bet[i], &PictureBox::clicked, this, [this, i] { chk_bet_Click(i); });
        lbl_odds[i] = MakeLabel(this, {154, kRowTop[i], 70, 15}, odds[i], Qt::AlignCenter, font);
        chk_amount[i] = new PictureBox(this, {239, kAmountTop[i], 52, 17});
        connect(chk_amount[i], &PictureBox::clicked, this, [this, i] { chk_amount_Click(i); });
    }
    btn_OK = MakeButton(this, kDialogOK, QStringLiteral("Next "));
    connect(btn_OK, &QPushButton::clicked, this, &FrmBet::btn_OK_Click);
    // Enabled only by chk_amount_Click.
    btn_OK->setEnabled(false);
    announcer = new Announcer(this);

    // The amount buttons stay hidden until chk_bet_Click shows them, so a stake cannot be picked
    // before a horse.
    for (int i = 1; i <= 4; ++i) {
        chk_bet[i]->SetPicture(img_unchecked);
        chk_amount[i]->SetPicture(img_off[i]);
        chk_amount[i]->hide();
    }

    // For the keyboard and screen readers: Tab runs through the horses, then the amounts, then
    // "Next "; Space ticks; the letter keys are told in each choice's tooltip and description.
    static const char horseKeys[5] = {0, 'S', 'D', 'C', 'H'};
    for (int i = 1; i <= 4; ++i) {
        chk_bet[i]->SetControl(QAccessible::CheckBox);
        chk_bet[i]->SetSpokenName(QStringLiteral("%1, odds %2").arg(SuitName(i), odds[i]));
        chk_bet[i]->setAccessibleDescription(QStringLiteral("Key %1").arg(QChar(horseKeys[i])));
        chk_bet[i]->setToolTip(QStringLiteral("%1 (key %2)").arg(SuitName(i), QChar(horseKeys[i])));
        chk_amount[i]->SetControl(QAccessible::CheckBox);
        chk_amount[i]->SetSpokenName(QStringLiteral("$%1").arg(kBetAmounts[i]));
        chk_amount[i]->setAccessibleDescription(QStringLiteral("Key %1").arg(i));
        chk_amount[i]->setToolTip(QStringLiteral("$%1 (key %2)").arg(kBetAmounts[i]).arg(i));
    }
    btn_OK->setToolTip(QStringLiteral("Return"));
    QWidget* order[] = {chk_bet[1],    chk_bet[2],    chk_bet[3],    chk_bet[4], chk_amount[1],
                        chk_amount[2], chk_amount[3], chk_amount[4], btn_OK};
    // setTabOrder links neighbours pairwise, so nine widgets need eight calls.
    for (int k = 0; k + 1 < int(std::size(order)); ++k)
        setTabOrder(order[k], order[k + 1]);
    // Without chances no extra labels are made, and ShowReturns returns at once.
    if (chances) {
        chances_ = *chances;
        AddChances();
    }
    CentreOnScreen(this);
}

// The chances stand in the free parchment left and right of the table, on the rows of the
// horses, and the note in the strip under "Next ": none of the screen's own controls moves.
void FrmBet::AddChances() {
    const QFont font = GameFont(7, true);
    lbl_win_header =
        MakeLabel(this, {24, 94, 36, 13}, QStringLiteral("Win"), Qt::AlignRight | Qt::AlignVCenter, font);
    lbl_return_header =
        MakeLabel(this, {319, 94, 36, 13}, QStringLiteral("Per $1"), Qt::AlignLeft | Qt::AlignVCenter, font);
    for (int i = 1; i <= 4; ++i) {
        lbl_win[i] = MakeLabel(this, {24, kRowTop[i], 36, 15},
                               QStringLiteral("%1%").arg(100 * chances_->win[i], 0, 'f', 1),
                               Qt::AlignRight | Qt::AlignVCenter, font);
        lbl_return[i] =
            MakeLabel(this, {319, kRowTop[i], 36, 15}, QString(), Qt::AlignLeft | Qt::AlignVCenter, font);
    }
    lbl_chances_note = MakeLabel(this, {24, 243, 330, 13}, QString(), Qt::AlignCenter, GameFont(7, false));
    for (QLabel* l : {lbl_win_header, lbl_return_header, lbl_chances_note})
        l->setAccessibleName(l->text());
    ShowReturns();
}

void FrmBet::ShowReturns() {
    if (!chances_) return;
    // choice_.amount 0 means no stake yet, giving the general per-dollar return; otherwise the
    // index selects the stake from kBetAmounts, as key 1 selects $10.
    const int amount = choice_.amount == 0 ? 0 : kBetAmounts[choice_.amount];
    for (int i = 1; i <= 4; ++i) {
        const double perDollar =
            amount == 0 ? chances_->ReturnPerDollar(i) : chances_->ReturnPerDollarAt(i, amount);
        // The sign and the cents alone fit the margin; the column's header says "per $1".
        lbl_return[i]->setText(ReturnText(perDollar).section(QLatin1Char(' '), 0, 0));
        const QString spoken = QStringLiteral("%1: %2 percent to win, %3")
                                   .arg(SuitName(i))
                                   .arg(100 * chances_->win[i], 0, 'f', 1)
                                   .arg(ReturnText(perDollar, true));
        lbl_win[i]->setAccessibleName(spoken);
        lbl_return[i]->setAccessibleName(
            QStringLiteral("%1: %2").arg(SuitName(i), ReturnText(perDollar, true)));
    }
    lbl_chances_note->setText(
        amount == 0 ? QStringLiteral("Exact chances. Per $1: the average return, without the $25 bonus.")
                    : QStringLiteral("Exact chances. Per $1: the average return, with the $25 bonus on "
                                     "a $%1 bet.")
                          .arg(amount));
    lbl_chances_note->setAccessibleName(lbl_chances_note->text());
}

// Behaves like radio buttons: exactly one horse is ticked. Before any amount, choice_.amount is 0
// and kBetAmounts[0] goes into the sentence. Returns do not depend on the horse, so ShowReturns is
// not called here.
void FrmBet::chk_bet_Click(int index) {
    for (int i = 1; i <= 4; ++i) {
        chk_bet[i]->SetPicture(i == index ? img_checked : img_unchecked);
        chk_bet[i]->SetChecked(i == index);
    }
    for (int i = 1; i <= 4; ++i)
        chk_amount[i]->show();
    choice_.horse = index;
    announcer->Say(BetPickSentence(index, lbl_odds[index]->text(), kBetAmounts[choice_.amount]));
}

void FrmBet::chk_amount_Click(int index) {
    for (int i = 1; i <= 4; ++i) {
        chk_amount[i]->SetPicture(i == index ? img_on[i] : img_off[i]);
        chk_amount[i]->SetChecked(i == index);
    }
    choice_.amount = index;
    btn_OK->setEnabled(true);
    // lbl_odds[choice_.horse] needs a chosen horse, which the hidden amount buttons and the
    // isHidden check in keyPressEvent ensure.
    announcer->Say(BetPickSentence(choice_.horse, lbl_odds[choice_.horse]->text(), kBetAmounts[index]));
    ShowReturns();
}

void FrmBet::btn_OK_Click() {
    // "Next " is only usable once a horse and an amount are chosen.
    if (choice_.horse == 0 || choice_.amount == 0) return;
    Unload();
}

// Keyboard use, on top of the mouse: S, D, C, H choose the horse of that suit; 1 to 4 choose
// $10 to $100 once the amounts are showing; Enter is "Next " once it is enabled.
void FrmBet::keyPressEvent(QKeyEvent* e) {
    static const int horseKey[5] = {0, Qt::Key_S, Qt::Key_D, Qt::Key_C, Qt::Key_H};
    const int key = e->key();
    // Only plain keys are handled; with Ctrl, Alt or Meta held, everything passes to GameDialog.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        for (int i = 1; i <= 4; ++i) {
            if (key == horseKey[i]) {
                chk_bet_Click(i);
                return;
            }
            // Qt::Key_1 to Key_4 are consecutive, so Key_0 + i matches digit i. The key is
            // consumed even while the amounts are hidden.
            if (key == Qt::Key_0 + i) {
                // Like the mouse, no amount before a horse: the buttons are hidden until then.
                if (!chk_amount[i]->isHidden()) chk_amount_Click(i);
                return;
            }
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && btn_OK->isEnabled()) {
            btn_OK->click();
            return;
        }
    }
    GameDialog::keyPressEvent(e);
}
