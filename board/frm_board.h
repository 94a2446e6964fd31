#pragma once
// The race board: the game's main window, the flow of deals and races on it, the track and
// the horses' movement. The board owns the one game state: it calls the rules on it and opens
// the dialogs, handing them the values they show and taking their answers.
#include "assets/art/ArtSet.h"
#include "core/GameState.h"
#include "kit/Announcer.h"
#include "kit/Layout.h"
#include "kit/PictureBox.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class QAction;
class QMenu;

class FrmBoard : public QMainWindow {
    Q_OBJECT
public:
    FrmBoard();
    ~FrmBoard() override;

    // The game as it stands, for reading.
    const GameState& State() const { return state_; }

    // Prepares a deal: blank lanes and track, a new game after the fifth race, a new deck.
    void InitNewGame();
    // Puts the four horses on their start cells.
    void DealAces();
    // Deals the seven track cards and opens the redeal notice or the betting dialogs.
    void DealTrack();
    // Posts one horse's odds from its count of track cards.
    void SetODDS(Integer suit, Integer trackCount);
    // Opens the bet screen and records the human's bet; false when no bet was made.
    bool TakeBet();
    // The computer players take the three horses left.
    void ComputerBets();
    // Opens the race summary; its OK arms the race button.
    void ShowSummary();
    // Runs one race to its finish.
    void BeginRace();
    // Turns the next card and moves its horse.
    void DealCard();
    // Applies the card just turned to the horses: pacemaker, finish and settlement.
    void MoveRaceHorse();
    // After a finish: the standings after races 1 to 4, the winner screen after race 5.
    void ShowStandings();
    void ShowWinner();

    // True while a deal or a race is in progress on the board.
    bool Busy() const { return busy_ > 0; }
    // Whether the deal menu item should be usable. The item itself stays disabled until the
    // deal or race in progress has returned, so that no deal can start inside another.
    void SetDealEnabled(bool on);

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
    // Speaks the race and tells where the horses stand (key P).
    Announcer* announcer = nullptr;
    QAction* act_positions = nullptr;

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

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void LoadArtwork();
    void RefreshDealMenu();
    void ShowHelp(int page);
    // Gives every lane cell the name of what it shows, for screen readers.
    void NameLanes();
    // Names the result line so that it reads as one: "Race 2, winner Player 1, payoff $100".
    void NameResultLine();
    GameState state_;
    std::array<QString, 5> odds_; // the posted odds texts, by horse
    int winner_ = 0;              // the player the board names as the last race's winner
    QWidget* client_ = nullptr;
    std::array<std::array<PictureBox*, 9>, 5> lanes_{};
    bool shown_ = false;
    int busy_ = 0;
    bool dealWanted_ = true;
    friend class BusyScope;
    friend struct BoardSeam; // tests set up their cases through it
};

// The slot of a window that exists from its first use until it is deleted.
template <class T> class Form {
public:
    T& operator()() {
        if (!w_) w_ = new T();
        return *w_;
    }
    T* operator->() { return &(*this)(); }
    bool Loaded() const { return !w_.isNull(); }

private:
    QPointer<T> w_;
};

extern Form<FrmBoard> frm_board;
