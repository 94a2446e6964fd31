#pragma once
// The race board: the game's main window, the flow of deals and races on it, the track and
// the horses' movement.
#include "core/Module1.h"
#include "kit/Controls.h"

#include <QMainWindow>
#include <array>

class QAction;
class QMenu;

class FrmBoard : public QMainWindow {
    Q_OBJECT
public:
    FrmBoard();
    ~FrmBoard() override;
    bool IsUnloaded() const { return false; }

    // Prepares a deal: blank lanes and track, a new game after the fifth race, a new deck.
    void InitNewGame();
    // Puts the four horses on their start cells.
    void DealAces();
    // Deals the seven track cards and opens the redeal notice or the betting dialogs.
    void DealTrack();
    // Posts one horse's odds from its count of track cards.
    void SetODDS(Integer suit, Integer trackCount);
    // Runs one race to its finish.
    void BeginRace();
    // Turns the next card and moves its horse.
    void DealCard();
    // Applies the card just turned to the horses: pacemaker, finish and settlement.
    void MoveRaceHorse();

    // The lane of a suit, cells 0..8.
    std::array<PictureBox*, 9>& Lane(int suit) { return lanes_[suit]; }
    // True while a deal or a race is in progress on the board.
    bool Busy() const { return busy_ > 0; }
    // Whether the deal menu item should be usable. The item itself stays disabled until the
    // deal or race in progress has returned, so that no deal can start inside another.
    void SetDealEnabled(bool on);
    void SetDealCaption(const QString& caption);

    // Controls the other windows read and write.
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
    QAction* mnu_exit = nullptr;
    QMenu* mnu_help = nullptr;
    QAction* mnu_rules = nullptr;
    QAction* mnu_about = nullptr;

    // The hidden pictures the board copies into its cells.
    std::array<QPixmap, 53> img_Card;     // 0 = the back of a card
    std::array<QPixmap, 5> img_pacemaker; // 1..4
    QPixmap img_blank;
    std::array<QPixmap, 3> img_button; // 0 unavailable, 1 ready, 2 pressed

    // Menu and mouse handlers.
    void mnu_deal_Click();
    void mnu_exit_Click();
    void mnu_rules_Click();
    void mnu_about_Click();
    void btn_race_MouseDown();
    void btn_race_MouseUp();
    void img_clickhere_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void LoadArtwork();
    void RefreshDealMenu();
    QWidget* client_ = nullptr;
    std::array<std::array<PictureBox*, 9>, 5> lanes_{};
    bool shown_ = false;
    int busy_ = 0;
    bool dealWanted_ = true;
    friend class BusyScope;
};

extern Form<FrmBoard> frm_board;

// Ends the program at once and cleanly, from anywhere, even inside a race: stops the sound
// and leaves every event loop.
void EndProgram();
