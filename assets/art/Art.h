#pragma once
// The game's artwork, drawn in code so that every picture is sharp at any device pixel ratio.
// Each function returns a pixmap of the given logical size whose devicePixelRatio() is `dpr`;
// the pixels are rendered at that ratio, never scaled up from a smaller bitmap.
#include <QCursor>
#include <QPainterPath>
#include <QPixmap>

namespace Art {

// Suits are numbered as in the game: 1 spades, 2 diamonds, 3 clubs, 4 hearts.
// A smooth vector outline of the suit symbol filling the unit square (0,0)-(1,1).
QPainterPath SuitPath(int suit);
bool SuitIsRed(int suit);
// The one ink of each suit, shared by the cards and the dialogs.
QColor SuitColor(int suit);

QPixmap Card(int n, qreal dpr);            // 60 x 83, card 1..52 (suit = (n-1)/13+1, rank 1 = ace)
QPixmap CardBack(qreal dpr);               // 65 x 88
QPixmap BlankCell(qreal dpr);              // 58 x 81
QPixmap Pacemaker(int suit, qreal dpr);    // 60 x 83, the ace of the suit decorated for the bonus
QPixmap RaceButton(int look, qreal dpr);   // 51 x 51; 0 unavailable, 1 ready, 2 pressed
QPixmap RaceLine(qreal dpr);               // 3 x 358, the pacemaker and finish lines
QPixmap ResultsHeading(qreal dpr);         // 212 x 15, "Race" / "Winner" / "Payoff" over the results
QPixmap ClickHere(qreal dpr);              // 184 x 21, link to the current standings
QPixmap SuitSymbol(int suit, qreal dpr);   // 19x20, 18x18, 22x20, 20x18 for suits 1..4
QPixmap CheckBox(bool checked, qreal dpr); // 13 x 13
QPixmap AmountButton(int index, bool on, qreal dpr); // 52 x 17; index 1..4 = $10, $25, $50, $100
QPixmap Arrow(qreal dpr);                            // 11 x 22, marks the winning bettor's row

enum class Dialog { Redeal, Bet, Summary, Standings, Win, Statistics };
QPixmap DialogBackground(Dialog which, qreal dpr); // 378 x 278
QPixmap Splash(qreal dpr);                         // 440 x 363
QPixmap Illustration(qreal dpr);                   // 100 x 147, beside the rules
QPixmap Logo(qreal dpr);                           // 136 x 98, on the about page

// Draws the card faces, the back, the race button, the pacemakers and the backgrounds of the
// dialogs every race opens at `dpr` ahead of need, one picture per pass of the event loop,
// starting a moment after the call: for once the board is shown.
void PredrawArtwork(qreal dpr);

// The pointing-hand link cursor: 32 x 32, two colours, hot spot (12, 9).
QCursor LinkCursor();

} // namespace Art
