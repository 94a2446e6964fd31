#include "core/Chances.h"

#include <cmath>
#include <vector>

namespace {
constexpr int kCardsPerSuit = kRanks - 1; // the ace is the horse

using Chance = std::array<double, kSuits + 1>; // by suit 1..4

// The chance of each suit to be the first to have `target` of its cards turned, when cards are
// turned one by one from a pile holding `left[s]` cards of suit s in an unknown order (every
// order equally likely). Over the counts already turned of each suit, 0..target-1 each: the
// chances from a position depend only on the cards left, so each position is worked out once,
// from the ones a card later, which sit at higher indices.
Chance FirstTo(int target, const std::array<int, kSuits + 1>& left) {
    int stride[kSuits + 1] = {0, 1, target, target * target, target * target * target};
    const int positions = stride[kSuits] * target;
    int pile = 0;
    for (int s = 1; s <= kSuits; ++s)
        pile += left[s];
    std::vector<Chance> from(positions);
    for (int index = positions - 1; index >= 0; --index) {
        int turned[kSuits + 1];
        int remaining = pile;
        bool reachable = true;
        for (int s = 1; s <= kSuits; ++s) {
            turned[s] = index / stride[s] % target;
            remaining -= turned[s];
            reachable = reachable && turned[s] <= left[s];
        }
        if (!reachable || remaining <= 0) continue;
        Chance& c = from[index];
        for (int s = 1; s <= kSuits; ++s) {
            const int ofSuit = left[s] - turned[s];
            if (ofSuit == 0) continue;
            const double p = double(ofSuit) / remaining;
            if (turned[s] + 1 == target) {
                c[s] += p;
            } else {
                const Chance& next = from[index + stride[s]];
                for (int t = 1; t <= kSuits; ++t)
                    c[t] += p * next[t];
            }
        }
    }
    return from[0];
}
} // namespace

bool IsLegalTrack(const SuitCounts& track) {
    int total = 0;
    for (int s = 1; s <= kSuits; ++s) {
        if (track[s] < 0 || track[s] >= kRedealCount) return false;
        total += track[s];
    }
    return total == kLastTrackCard - kFirstTrackCard + 1;
}

RaceChances ChancesFor(const SuitCounts& track) {
    RaceChances r;
    if (!IsLegalTrack(track)) return r;
    // The unseen cards: every card neither an ace nor on the track. The first of them is burned
    // unseen and the race turns the rest; but every order being equally likely, the cards from
    // the second on come in the same chances as the cards from the first, and a race never needs
    // more than the 40 after the burned one (a horse finishes by then: four horses stopped
    // short at 7 cards each use only 28). So the race reads as if turned straight from all of them.
    std::array<int, kSuits + 1> unseen{};
    for (int s = 1; s <= kSuits; ++s)
        unseen[s] = kCardsPerSuit - track[s];
    r.win = FirstTo(kFinishCell, unseen);
    r.pacemaker = FirstTo(kPacemakerCell, unseen);
    for (int s = 1; s <= kSuits; ++s)
        r.multiplier[s] = OddsFor(track[s]).multiplier;
    return r;
}

RaceChances TrackChances(const GameState& g) {
    return ChancesFor(CountTrack(g));
}

double RaceChances::ReturnPerDollar(int horse) const {
    return multiplier[horse] * win[horse] - (1.0 - win[horse]);
}

double RaceChances::BonusValue(int horse) const {
    return kPacemakerBonus * pacemaker[horse];
}

double RaceChances::ReturnPerDollarAt(int horse, int amount) const {
    return ReturnPerDollar(horse) + BonusValue(horse) / amount;
}

QString ReturnText(double perDollar, bool spoken) {
    const long cents = std::lround(perDollar * 100.0);
    const long size = std::labs(cents);
    if (spoken) {
        const QString sign = cents > 0   ? QStringLiteral("plus ")
                             : cents < 0 ? QStringLiteral("minus ")
                                         : QString();
        return QStringLiteral("%1%2 %3 per dollar")
            .arg(sign)
            .arg(size)
            .arg(size == 1 ? QStringLiteral("cent") : QStringLiteral("cents"));
    }
    const QString sign = cents > 0 ? QStringLiteral("+") : cents < 0 ? QStringLiteral("\u2212") : QString();
    if (size < 100) return QStringLiteral("%1%2\u00a2 per $1").arg(sign).arg(size);
    return QStringLiteral("%1$%2.%3 per $1")
        .arg(sign)
        .arg(size / 100)
        .arg(size % 100, 2, 10, QLatin1Char('0'));
}
