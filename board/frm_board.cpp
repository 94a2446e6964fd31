#include "board/frm_board.h"

#include "assets/art/Art.h"
#include "board/frm_redeal.h"
#include "core/Cards.h"
#include "core/GameFiles.h"
#include "core/GameRules.h"
#include "core/Platform.h"
#include "core/Speech.h"
#include "core/Waiting.h"
#include "help/frm_help.h"
#include "kit/GamePicture.h"
#include "kit/KeyboardAndAccess.h"
#include "kit/WindowPlacement.h"
#include "standings/frm_standings.h"
#include "standings/frm_standings2.h"
#include "standings/frm_stats.h"
#include "standings/frm_win.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

namespace {
const int kCellLeft[9] = {4, 71, 133, 195, 257, 319, 381, 443, 510};
const int kLaneTop[5] = {0, 88, 173, 258, 343};
const QColor kTable(0, 128, 0);
} // namespace

FrmBoard::FrmBoard() {
    Form_Load();
}

FrmBoard::~FrmBoard() = default;

void FrmBoard::LoadArtwork() {
    // Drawn on first use: a game shows the faces one by one, and the board is built while
    // the splash is still waiting to appear.
    const qreal dpr = ArtRatio(this);
    img_Card.SetDraw([dpr](int n) { return n == 0 ? Art::CardBack(dpr) : Art::Card(n, dpr); });
    img_pacemaker.SetDraw([dpr](int s) { return s == 0 ? QPixmap() : Art::Pacemaker(s, dpr); });
    img_blank = Art::BlankCell(dpr);
    img_button.SetDraw([dpr](int b) { return Art::RaceButton(b, dpr); });
}

void FrmBoard::Form_Load() {
    setWindowTitle(QStringLiteral("Quarlow"));
    // A fixed frame: no resizing, no maximising.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    client_ = new QWidget(this);
    client_->setFixedSize(575, 530);
    client_->setAutoFillBackground(true);
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, kTable);
    client_->setPalette(pal);
    setCentralWidget(client_);

    mnu_file = menuBar()->addMenu(QStringLiteral("&File"));
    mnu_deal = mnu_file->addAction(QStringLiteral("&Deal Race Track 1"));
    mnu_file->addSeparator();
    // The game's own additions stand between the deal and Exit, on letters of their own.
    mnu_newgame = mnu_file->addAction(QStringLiteral("&New Game"));
    mnu_statistics = mnu_file->addAction(QStringLiteral("&Statistics..."));
    mnu_file->addSeparator();
    mnu_sound = mnu_file->addAction(QStringLiteral("S&ound"));
    mnu_sound->setCheckable(true);
    mnu_sound->setChecked(true);
    mnu_chances = mnu_file->addAction(QStringLiteral("Show &chances"));
    mnu_chances->setCheckable(true);
    mnu_file->addSeparator();
    mnu_exit = mnu_file->addAction(QStringLiteral("&Exit"));
    mnu_help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnu_rules = mnu_help->addAction(QStringLiteral("&Rules"));
    mnu_help->addSeparator();
    mnu_about = mnu_help->addAction(QStringLiteral("&About..."));
    connect(mnu_deal, &QAction::triggered, this, &FrmBoard::mnu_deal_Click);
    connect(mnu_exit, &QAction::triggered, this, &FrmBoard::mnu_exit_Click);
    connect(mnu_rules, &QAction::triggered, this, &FrmBoard::mnu_rules_Click);
    connect(mnu_about, &QAction::triggered, this, &FrmBoard::mnu_about_Click);
    connect(mnu_newgame, &QAction::triggered, this, &FrmBoard::NewGameAsked);
    connect(mnu_statistics, &QAction::triggered, this, &FrmBoard::StatisticsAsked);
    connect(mnu_sound, &QAction::toggled, this, &FrmBoard::SoundChosen);
    connect(mnu_chances, &QAction::toggled, this, &FrmBoard::ChancesChosen);
    mnu_rules->setShortcut(QKeySequence(Qt::Key_F1));
    mnu_exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // While no deal can start, alt+F and Return must not fall through to Exit.
    GuardMenuOpening(mnu_file, mnu_deal);
    adjustSize();
    setFixedSize(sizeHint());

    LoadArtwork();
    const qreal dpr = ArtRatio(this);

    // The two lines stand behind the cells, so they are made first and lowered.
    img_PacemakerLine = new PictureBox(client_, {256, 88, 3, 358});
    img_FinishLine = new PictureBox(client_, {506, 88, 3, 358});
    img_PacemakerLine->SetPicture(Art::RaceLine(dpr));
    img_FinishLine->SetPicture(Art::RaceLine(dpr));
    const QFont text = GameFont(8.25, false), bold = GameFont(8.25, true);
    img_PM_txt =
        MakeLabel(client_, {260, 430, 97, 15}, QStringLiteral("Pacemaker Bonus"), Qt::AlignLeft, text);
    img_Finish_txt =
        MakeLabel(client_, {510, 430, 56, 15}, QStringLiteral("Finish Line"), Qt::AlignLeft, text);

    for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k) {
        img_row1[k] = new PictureBox(client_, {71 + 62 * (k - kFirstTrackCard), 3, 60, 83});
        img_row1[k]->setAccessibleDescription(QStringLiteral("Track card %1").arg(k - kFirstTrackCard + 1));
        img_row1[k]->hide();
    }
    std::array<PictureBox*, 9>* lanes[5] = {nullptr, &array_spade, &array_diamond, &array_club, &array_heart};
    for (int s = 1; s <= 4; ++s) {
        for (int i = 0; i <= 8; ++i) {
            auto* cell = new PictureBox(client_, {kCellLeft[i], kLaneTop[s], 60, 83});
            cell->SetFramed(i > 0);
            (*lanes[s])[i] = cell;
        }
        lanes_[s] = *lanes[s];
    }
    img_deck = new PictureBox(client_, {71, 440, 65, 88});
    img_dealt = new PictureBox(client_, {137, 440, 60, 83});
    img_table_payoff = new PictureBox(client_, {278, 460, 212, 15});
    img_table_payoff->SetPicture(Art::ResultsHeading(dpr));
    lbl_Race =
        MakeLabel(client_, {298, 477, 18, 14}, QStringLiteral("1"), Qt::AlignHCenter | Qt::AlignTop, bold);
    lbl_Winner = MakeLabel(client_, {342, 477, 75, 14}, QString(), Qt::AlignHCenter | Qt::AlignTop, bold);
    lbl_PayOFF = MakeLabel(client_, {432, 477, 48, 14}, QString(), Qt::AlignHCenter | Qt::AlignTop, bold);
    img_clickhere = new PictureBox(client_, {292, 498, 184, 21});
    img_clickhere->setCursor(Art::LinkCursor());
    img_clickhere->hide();
    connect(img_clickhere, &PictureBox::clicked, this, &FrmBoard::img_clickhere_Click);
    img_PacemakerLine->lower();
    img_FinishLine->lower();
    // The cards change through a race; those with only the table behind them paint it under
    // their rounded corners themselves, so a turned card or a move repaints two or three boxes
    // and not the table with everything on it.
    for (PictureBox* box : client_->findChildren<PictureBox*>(Qt::FindDirectChildrenOnly)) {
        if (box == img_PacemakerLine || box == img_FinishLine) continue;
        if (!box->geometry().intersects(img_PacemakerLine->geometry()) &&
            !box->geometry().intersects(img_FinishLine->geometry()))
            box->SetBackdrop(kTable);
    }

    img_clickhere->SetControl(QAccessible::Link);
    img_clickhere->SetSpokenName(QStringLiteral("current standings"));
    img_PacemakerLine->SetSpokenName(QStringLiteral("Pacemaker line"));
    img_FinishLine->SetSpokenName(QStringLiteral("Finish line"));
    img_table_payoff->SetSpokenName(QStringLiteral("Race, winner and payoff"));
    img_deck->SetSpokenName(QStringLiteral("Deck"));
    lbl_Race->setAccessibleDescription(QStringLiteral("Race"));
    lbl_Winner->setAccessibleDescription(QStringLiteral("Winner"));
    lbl_PayOFF->setAccessibleDescription(QStringLiteral("Payoff"));

    img_deck->SetPicture(img_Card[0]);

    QByteArray icon;
    Sys().ReadFile(GameFile(QStringLiteral("\\SOUND\\tamsel.ico")), icon);
    const QPixmap iconPicture = QPixmap::fromImage(LoadGamePicture(icon, "ICO"));
    if (!iconPicture.isNull())
        setWindowIcon(QIcon(iconPicture));
    else
        setWindowIcon(QIcon(img_Card[1])); // the ace of spades stands in for a missing icon

    btn_race = new PictureBox(client_, {8, 458, 51, 51});
    btn_race->setEnabled(false);
    btn_race->SetPicture(img_button[0]);
    btn_race->SetControl(QAccessible::Button);
    btn_race->SetSpokenName(QStringLiteral("Start the race"));
    // Its keys are told with its press action; the description only says when it can be used.
    btn_race->setAccessibleDescription(QStringLiteral("Ready once the bets are in."));
    connect(btn_race, &PictureBox::pressed, this, &FrmBoard::btn_race_MouseDown);
    connect(btn_race, &PictureBox::released, this, &FrmBoard::btn_race_MouseUp);

    announcer = new Announcer(client_);
    act_positions = new QAction(QStringLiteral("Where the horses stand"), this);
    act_positions->setShortcut(QKeySequence(Qt::Key_P));
    connect(act_positions, &QAction::triggered, this, &FrmBoard::PositionsAsked);
    addAction(act_positions);

    ShowFreshTrack();
    CentreOnScreen(this, KeptPart());
}

QRect FrmBoard::KeptPart() const {
    // On a screen too small for the board, its bottom row stays on screen: the race button,
    // the deck, the results and the link (the menus are reached by their keys).
    // The table ends the window; its last 90 pixels hold that row.
    return {0, height() - 90, width(), 90};
}

void FrmBoard::ShowFreshTrack() {
    img_dealt->SetPicture(QPixmap());
    img_dealt->SetSpokenName(QStringLiteral("Turned card, none"));
    for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k)
        img_row1[k]->hide();
    for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k) {
        img_row1[k]->SetPicture(img_blank);
        img_row1[k]->SetFramed(true);
        img_row1[k]->SetSpokenName(QStringLiteral("Track card %1, not dealt").arg(k - kFirstTrackCard + 1));
    }
    for (int s = 1; s <= 4; ++s)
        for (auto* cell : lanes_[s])
            cell->hide();
    for (int s = 1; s <= 4; ++s)
        for (auto* cell : lanes_[s])
            cell->SetPicture(img_blank);
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 8; ++i)
            lanes_[s][i]->SetFramed(true);
    for (int k = kFirstTrackCard; k <= kLastTrackCard; ++k)
        img_row1[k]->show();
    for (int s = 1; s <= 4; ++s)
        for (auto* cell : lanes_[s])
            cell->show();
}

void FrmBoard::ShowAces(const GameState& g) {
    for (int s = 1; s <= kSuits; ++s)
        lanes_[s][0]->SetPicture(img_Card[g.Deck[s]]);
    for (int s = 1; s <= kSuits; ++s)
        NameLane(g, s);
}

void FrmBoard::NameLane(const GameState& g, int suit) {
    for (int i = 0; i <= kFinishCell; ++i)
        lanes_[suit][i]->SetSpokenName(LaneCellName(g, suit, i));
}

void FrmBoard::ShowTrackCard(int k, int card) {
    img_row1[k]->SetFramed(false);
    img_row1[k]->SetPicture(img_Card[card]);
    img_row1[k]->SetSpokenName(CardName(card));
}

void FrmBoard::ShowTurnedCard(int card) {
    img_dealt->SetPicture(img_Card[card]);
    img_dealt->SetSpokenName(QStringLiteral("Turned card, ") + CardName(card));
}

void FrmBoard::MoveHorse(const GameState& g, int suit, int from, int to, bool pacemaker) {
    auto& lane = lanes_[suit];
    lane[to]->SetFramed(false);
    // The pacemaker takes the horse's place on its cell, and goes on with it from there.
    lane[to]->SetPicture(pacemaker ? img_pacemaker[suit] : lane[from]->Picture());
    lane[from]->SetPicture(img_blank);
    NameLane(g, suit);
}

void FrmBoard::BlinkFinish(int suit, bool drawn) {
    lanes_[suit][kFinishCell]->SetDrawn(drawn); // undrawn, not hidden: screen readers keep it
}

void FrmBoard::ShowResults(int race, const QString& winner, const QString& payoff) {
    lbl_Race->setText(QString::number(race));
    lbl_Winner->setText(winner);
    lbl_PayOFF->setText(payoff);
    NameResultLine();
}

void FrmBoard::NameResultLine() {
    const QString winner = lbl_Winner->text();
    const QString payoff = lbl_PayOFF->text().trimmed();
    // Renamed only when the name changes: a screen reader hears every rename.
    const auto name = [](QWidget* w, const QString& text) {
        if (w->accessibleName() != text) w->setAccessibleName(text);
    };
    name(lbl_Race, QStringLiteral("Race ") + lbl_Race->text());
    name(lbl_Winner, winner.isEmpty() ? QString() : QStringLiteral("winner ") + winner);
    name(lbl_PayOFF, payoff.isEmpty() ? QString() : QStringLiteral("payoff ") + Dollars(payoff.toInt()));
    img_table_payoff->SetSpokenName(
        winner.isEmpty() ? QStringLiteral("Race, winner and payoff")
                         : ResultLineSentence(lbl_Race->text().toInt(), winner, payoff.toInt()));
}

void FrmBoard::SetDealItem(const QString& caption, bool enabled) {
    mnu_deal->setText(caption);
    mnu_deal->setEnabled(enabled);
}

void FrmBoard::SetNewGameItem(bool enabled) {
    mnu_newgame->setEnabled(enabled);
}

void FrmBoard::ShowSettings(const Settings& s) {
    // Shown, not chosen: setting the marks must not answer back.
    const QSignalBlocker soundQuiet(mnu_sound), chancesQuiet(mnu_chances);
    mnu_sound->setChecked(s.sound);
    mnu_chances->setChecked(s.showChances);
}

void FrmBoard::Say(const QString& text, bool dropMoves) {
    announcer->Say(text, dropMoves);
}

void FrmBoard::SayAfter(int milliseconds, const QString& text) {
    announcer->SayAfter(milliseconds, text);
}

void FrmBoard::SayMoved(const GameState& g, int suit) {
    announcer->Moved(g, suit);
}

void FrmBoard::Hush() {
    announcer->Hush();
}

void FrmBoard::ArmRaceButton(bool on) {
    btn_race->setEnabled(on);
    btn_race->SetPicture(img_button[on ? 1 : 0]);
    // The armed button holds the keyboard: Space or Return starts the race. Once it is
    // disarmed the keyboard stays on the board itself, not on the next control the disabled
    // button would hand it to: a Return during the race must not open the standings.
    if (on)
        btn_race->setFocus();
    else
        client_->setFocus();
}

void FrmBoard::ShowStandingsLink(bool on) {
    // Drawn when first needed: the link stays hidden until a game's first race is over.
    if (on && img_clickhere->Picture().isNull()) img_clickhere->SetPicture(Art::ClickHere(ArtRatio(this)));
    img_clickhere->setVisible(on);
}

BetChoice FrmBoard::AskBet(const std::array<QString, 5>& odds, const QString& opening,
                           const RaceChances* chances) {
    FrmBet frm_bet(this, odds, chances);
    frm_bet.setAccessibleDescription(opening);
    frm_bet.ShowModal();
    return frm_bet.IsUnloaded() ? frm_bet.Choice() : BetChoice{};
}

bool FrmBoard::ShowRedeal(int suit) {
    FrmRedeal frm_redeal(this, suit);
    frm_redeal.ShowModal();
    return frm_redeal.IsUnloaded();
}

bool FrmBoard::ShowSummary(int race, const std::array<SummaryRow, 5>& rows) {
    FrmSummary frm_summary(this, race, rows);
    frm_summary.ShowModal();
    return frm_summary.IsUnloaded();
}

bool FrmBoard::ShowStandings(const GameState& g, int winner) {
    FrmStandings frm_standings(this, g, winner);
    frm_standings.ShowModal();
    return frm_standings.IsUnloaded();
}

bool FrmBoard::ShowWinner(const GameState& g) {
    FrmWin frm_win(this, g);
    frm_win.ShowModal();
    return frm_win.IsUnloaded();
}

void FrmBoard::ShowCurrentStandings(const GameState& g) {
    FrmStandings2 frm_standings2(this, g);
    frm_standings2.ShowModal();
}

void FrmBoard::ShowHelp(int page) {
    FrmHelp frm_help(this, page);
    frm_help.ShowModal();
}

bool FrmBoard::ShowStatistics(const Statistics& s) {
    FrmStats frm_stats(this, s);
    frm_stats.ShowModal();
    return frm_stats.ResetWanted();
}

void FrmBoard::mnu_deal_Click() {
    if (mnu_deal->isEnabled()) emit DealAsked();
}

void FrmBoard::mnu_exit_Click() {
    EndProgram();
}

void FrmBoard::mnu_rules_Click() {
    emit HelpAsked(FrmHelp::kRulesPage);
}

void FrmBoard::mnu_about_Click() {
    emit HelpAsked(FrmHelp::kAboutPage);
}

// The pressed look; a button pressed while a deal or race runs is disabled and sees no press.
void FrmBoard::btn_race_MouseDown() {
    btn_race->SetPicture(img_button[2]);
}

void FrmBoard::btn_race_MouseUp() {
    // Only the release of a press on an armed button starts a race; the flow refuses a second.
    if (btn_race->isEnabled()) emit RaceAsked();
}

void FrmBoard::img_clickhere_Click() {
    if (img_clickhere->isVisible()) emit CurrentStandingsAsked();
}

void FrmBoard::closeEvent(QCloseEvent* e) {
    e->accept();
    EndProgram();
}

void FrmBoard::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (shown_) return;
    shown_ = true;
    CentreWhenFramed(this, KeptPart());
}
