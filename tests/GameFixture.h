#pragma once
// Helpers for tests that play the game: a deck laid out in advance through the random source,
// a board with the flow that plays on it, and a table that answers the dialogs as a player would.
#include "DialogDriver.h"
#include "FakePlatform.h"
#include "betting/frm_bet.h"
#include "betting/frm_summary.h"
#include "board/PlayingBoard.h"
#include "board/frm_redeal.h"
#include "core/Cards.h"
#include "standings/frm_standings.h"
#include "standings/frm_win.h"

#include <QAction>
#include <QTest>
#include <algorithm>
#include <array>
#include <vector>

// A board and the flow that plays on it, connected as the program connects them. Build it once
// the test's platform is installed: the flow reads its sound and shuffles when it is built.
struct BoardGame {
    FrmBoard board;
    RaceFlow flow;
    BoardGame() : flow(Sys(), board) { PlayOn(board, flow); }
    // A game going on from `start`.
    explicit BoardGame(const GameState& start) : flow(Sys(), board, start) { PlayOn(board, flow); }
    const GameState& State() const { return flow.State(); }
};

// A game after `races` races, its last standings seen, the banks as given (players 1..4).
inline GameState GameAfter(int races, std::array<int, 5> banks = {0, 500, 500, 500, 500}) {
    GameState g;
    g.RaceNumber = races;
    for (int i = 1; i <= kPlayers; ++i)
        g.Players[i].Bank = banks[i];
    return g;
}

// The deck as the product lays it out before shuffling: a shuffle whose every draw is 0 leaves
// every card where the aces' move to the front put it.
inline std::array<int, kCards + 1> UnshuffledDeck() {
    FakePlatform unshuffled;
    unshuffled.script.assign(kCards, 0.0f);
    Platform* previous = InstallPlatform(&unshuffled);
    GameState g;
    ShuffleDeck(g);
    InstallPlatform(previous);
    return g.Deck;
}

// Queues the 47 random numbers that make the next ShuffleDeck produce `cards` at positions
// 5..52 (the aces always stand at 1..4).
inline void ScriptDeck(FakePlatform& fake, const std::vector<int>& cards) {
    std::array<int, kCards + 1> d = UnshuffledDeck();
    for (int j = kSuits + 1; j < kCards; ++j) {
        const int k = int(std::find(d.begin() + j, d.end(), cards[j - kSuits - 1]) - d.begin());
        fake.script.push_back(float(double(k - j) / double(kCards - j)));
        std::swap(d[j], d[k]);
    }
}

// A deck whose positions 5..52 start with `front` and go on with the remaining non-ace cards
// in increasing order.
inline std::vector<int> DeckStartingWith(const std::vector<int>& front) {
    std::vector<int> cards = front;
    for (int c = 1; c <= kCards; ++c) {
        if ((c - 1) % kRanks == 0) continue;
        if (std::find(front.begin(), front.end(), c) == front.end()) cards.push_back(c);
    }
    return cards;
}

// Card of suit s (1..4) and rank r (1..13).
constexpr int CardOf(int s, int r) {
    return kRanks * (s - 1) + r;
}

// Cards written by suit and ranks, and joined: Suit(1, {2, 3}) + Suit(4, {2}).
using Cards = std::vector<int>;
inline Cards Suit(int s, std::initializer_list<int> ranks) {
    Cards out;
    for (int r : ranks)
        out.push_back(CardOf(s, r));
    return out;
}
inline Cards operator+(Cards a, const Cards& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A track of two spades, two diamonds, two clubs and a heart: no redeal.
inline std::vector<int> PlainTrack() {
    return {CardOf(1, 2), CardOf(1, 3), CardOf(2, 2), CardOf(2, 3), CardOf(3, 2), CardOf(3, 3), CardOf(4, 2)};
}

// A table where a scripted player answers every dialog: the bet screen with `horse` and
// amount button `amount`, every other dialog with its OK. Tests replace an answer with
// driver.On<…>() where they need to look or act differently.
struct GameTable {
    DialogDriver driver;
    int horse = 1, amount = 4; // amount button 1..4 = $10..$100

    GameTable() {
        driver.On<FrmBet>([this](FrmBet& b) { AnswerBet(b); });
        driver.On<FrmSummary>([](FrmSummary& s) { ClickOn(s.btn_OK); });
        driver.On<FrmStandings>([](FrmStandings& s) { ClickOn(s.btn_OK); });
        driver.On<FrmWin>([](FrmWin& w) { ClickOn(w.btn_OK); });
        driver.On<FrmRedeal>([](FrmRedeal& r) { ClickOn(r.btn_OK); });
    }

    // The usual answer to the bet screen: `horse`, `amount`, "Next ", all with the mouse.
    void AnswerBet(FrmBet& b) const {
        ClickOn(b.chk_bet[horse]);
        ClickOn(b.chk_amount[amount]);
        ClickOn(b.btn_OK);
    }
    // Deals a deck that starts with `front` through the board's menu item.
    void Deal(FakePlatform& fake, FrmBoard& board, const std::vector<int>& front) {
        ScriptDeck(fake, DeckStartingWith(front));
        board.mnu_deal->trigger();
    }
    // Deals from the random source until a track stands and the race button is armed,
    // answering any redeal notice on the way. False if none stood in `tries` deals.
    bool DealUntilTrackStands(FrmBoard& board, int tries = 50) {
        for (int t = 0; t < tries && !board.btn_race->isEnabled(); ++t)
            board.mnu_deal->trigger();
        return board.btn_race->isEnabled();
    }
    // Presses and releases the race button, as a click does.
    static void Race(FrmBoard& board) {
        QTest::mousePress(board.btn_race, Qt::LeftButton);
        QTest::mouseRelease(board.btn_race, Qt::LeftButton);
    }
};
