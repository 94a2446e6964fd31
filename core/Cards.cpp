#include "core/Cards.h"

#include "core/Platform.h"

#include <algorithm>
#include <cmath>
#include <utility>

int SuitOf(int card) {
    return (card - 1) / 13 + 1;
}

QString SuitName(int suit) {
    static const char* const names[kSuits + 1] = {"", "Spades", "Diamonds", "Clubs", "Hearts"};
    return suit >= 1 && suit <= kSuits ? QString::fromLatin1(names[suit]) : QString();
}

QString CardName(int card) {
    static const char* const ranks[kRanks + 1] = {"",      "Ace",   "Two",  "Three", "Four", "Five",  "Six",
                                                  "Seven", "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    if (card < 1 || card > kCards) return QString();
    return QStringLiteral("%1 of %2")
        .arg(QString::fromLatin1(ranks[(card - 1) % kRanks + 1]), SuitName(SuitOf(card)).toLower());
}

long RoundHalfEven(double x) {
    // Explicit rather than through the floating-point rounding mode, which a library could change.
    double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return long(whole);
}

int RoundedPosition(float r, int n, int i) {
    // The product and the sum are exact in double.
    const double x = double(r) * double(n - i) + double(i);
    return std::clamp<long>(RoundHalfEven(x), i, n);
}

void ShuffleDeck(GameState& g) {
    auto& deck = g.Deck;
    Sys().Reseed();
    for (int i = 1; i <= kCards; ++i)
        deck[i] = i;
    // The aces to the front, each suit's ace at its own position.
    for (int s = 2; s <= kSuits; ++s)
        std::swap(deck[s], deck[(s - 1) * kRanks + 1]);
    for (int j = kSuits + 1; j < kCards; ++j) {
        const int k = RoundedPosition(Sys().Random(), kCards, j);
        std::swap(deck[j], deck[k]);
    }
}
