#pragma once
// Helpers for tests that play the game: a deck laid out in advance through the random source.
#include "FakePlatform.h"
#include "core/Module1.h"

#include <algorithm>
#include <array>
#include <vector>

// Queues the 47 random numbers that make the next ShuffleDeck produce `cards` at positions
// 5..52 (the aces always stand at 1..4).
inline void ScriptDeck(FakePlatform& fake, const std::vector<Integer>& cards) {
    std::array<Integer, 53> d{};
    for (int i = 1; i <= 52; ++i)
        d[i] = Integer(i);
    std::swap(d[2], d[14]);
    std::swap(d[3], d[27]);
    std::swap(d[4], d[40]);
    for (int j = 5; j <= 51; ++j) {
        const int k = int(std::find(d.begin() + j, d.end(), cards[j - 5]) - d.begin());
        fake.script.push_back(float(double(k - j) / double(52 - j)));
        std::swap(d[j], d[k]);
    }
}

// A deck whose positions 5..52 start with `front` and go on with the remaining non-ace cards
// in increasing order.
inline std::vector<Integer> DeckStartingWith(const std::vector<Integer>& front) {
    std::vector<Integer> cards = front;
    for (Integer c = 1; c <= 52; ++c) {
        if ((c - 1) % 13 == 0) continue;
        if (std::find(front.begin(), front.end(), c) == front.end()) cards.push_back(c);
    }
    return cards;
}

// Card of suit s (1..4) and rank r (1..13).
constexpr Integer CardOf(int s, int r) {
    return Integer(13 * (s - 1) + r);
}
