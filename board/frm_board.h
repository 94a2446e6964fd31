#pragma once
// The race board: the game's main window, the table the flow of the game plays on. It shows
// the track, the horses and the results, opens the dialogs with the values it is handed, and
// signals the player's menu picks, button presses and link clicks for the flow to act on.
#include "assets/art/ArtSet.h"
#include "board/Table.h"
#include "core/GameState.h"
#include "kit/Announcer.h"
#include "kit/Layout.h"
#include "kit/PictureBox.h"

#include <QMainWindow>
#include <array>

class QAction;
class QMenu;

class FrmBoard : public QMainWindow, public Table {
    Q_OBJECT
public:
    FrmBoard();
    ~FrmBoard() override;

    // The table.
    void ShowFreshTrack() override;
    void ShowAces(const GameState& g) override;
    void ShowTrackCard(int k, int card) override;
    void ShowTurnedCard(int card) override;
    void MoveHorse(const GameState& g, int suit, int from, int to, bool pacemaker) override;
    void BlinkFinish(int suit, bool drawn) override;
    void ShowResults(int race, const QString& winner, const QString& payoff) override;
    void SetDealItem(const QString& caption, bool enabled) override;
    void SetNewGameItem(bool enabled) override;
    void ShowSettings(const Settings& s) override;
    void Say(const QString& text, bool dropMoves) override;
    void SayAfter(int milliseconds, const QString& text) override;
    void SayMoved(const GameState& g, int suit) override;
    void Hush() override;
    void ArmRaceButton(bool on) override;
    void ShowStandingsLink(bool on) override;
    BetChoice AskBet(const std::array<QString, 5>& odds, const QString& opening,
                     const RaceChances* chances) override;
    bool ShowRedeal(int suit) override;
    bool ShowSummary(int race, const std::array<SummaryRow, 5>& rows) override;
    bool ShowStandings(const GameState& g, int winner) override;
    bool ShowWinner(const GameState& g) override;
    void ShowCurrentStandings(const GameState& g) override;
    void ShowHelp(int page) override;
    bool ShowStatistics(const Statistics& s) override;

    std::array<PictureBox*, 9> array_spade{}, array_diamond{}, array_club{}, array_heart{};
    std::array<PictureBox*, 12> img_row1{}; // 5..11
    PictureBox* img_PacemakerLine = nullptr;
    PictureBox* img_FinishLine = nullptr;
    QLabel* img_PM_txt = nullptr;
    QLabel* img_Finish_txt = nullptr;
    PictureBox* img_deck = nullptr;
    PictureBox* img_dealt = nullptr;
    PictureBox* img_table_payoff = nullptr;
    QLabel* lbl_Race = nullptr;
    QLabel* lbl_Winner = nullptr;
    QLabel* lbl_PayOFF = nullptr;
    PictureBox* img_clickhere = nullptr;
    PictureBox* btn_race = nullptr;
    QMenu* mnu_file = nullptr;
    QAction* mnu_deal = nullptr;
    QAction* mnu_newgame = nullptr;
    QAction* mnu_statistics = nullptr;
    QAction* mnu_sound = nullptr;
    QAction* mnu_chances = nullptr;
    QAction* mnu_exit = nullptr;
    QMenu* mnu_help = nullptr;
    QAction* mnu_rules = nullptr;
    QAction* mnu_about = nullptr;
    // Speaks the race, and tells where the horses stand (key P).
    Announcer* announcer = nullptr;
    QAction* act_positions = nullptr;

    // The lane of a suit 1..4, cells 0..8.
    const std::array<PictureBox*, 9>& Lane(int suit) const { return lanes_[suit]; }

    // The hidden pictures the board copies into its cells, each drawn when first shown.
    Art::Set<53> img_Card;     // 0 = the back of a card
    Art::Set<5> img_pacemaker; // 1..4
    QPixmap img_blank;
    Art::Set<3> img_button; // 0 unavailable, 1 ready, 2 pressed

    // Menu and mouse handlers.
    void mnu_deal_Click();
    void mnu_exit_Click();
    void mnu_rules_Click();
    void mnu_about_Click();
    void btn_race_MouseDown();
    void btn_race_MouseUp();
    void img_clickhere_Click();

signals:
    // The player's actions, each only where the board allows it: a deal while the deal item is
    // usable, a race from the armed button, the current standings from the shown link.
    void DealAsked();
    void RaceAsked();
    void CurrentStandingsAsked();
    void HelpAsked(int page);
    void NewGameAsked();
    void StatisticsAsked();
    void SoundChosen(bool on);
    void ChancesChosen(bool on);
    void PositionsAsked();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void LoadArtwork();
    // Gives every cell of a lane the name of what it shows, for screen readers.
    void NameLane(const GameState& g, int suit);
    // Names the result line so that it reads as one: "Race 2, winner Player 1, payoff $100".
    void NameResultLine();
    // The part of the window that stays on a screen too small for all of it.
    QRect KeptPart() const;
    QWidget* client_ = nullptr;
    std::array<std::array<PictureBox*, 9>, 5> lanes_{};
    bool shown_ = false;
};
