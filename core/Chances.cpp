#include "core/Chances.h"

#include "core/Cards.h"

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

bool ParseTrack(const QStringList& words, SuitCounts& track, QString& error) {
    const int trackCards = kLastTrackCard - kFirstTrackCard + 1;
    if (words.size() != kSuits) {
        error = QStringLiteral("--chances takes 4 counts, of spades, diamonds, clubs and hearts, not %1")
                    .arg(words.size());
        return false;
    }
    int total = 0;
    for (int s = 1; s <= kSuits; ++s) {
        bool ok = false;
        const int n = words[s - 1].toInt(&ok);
        if (!ok) {
            error = QStringLiteral("--chances: \"%1\" is not a count of cards").arg(words[s - 1]);
            return false;
        }
        if (n < 0 || n >= kRedealCount) {
            error =
                QStringLiteral("--chances: a track holds 0 to 4 %1 (five or more are dealt again), not %2")
                    .arg(SuitName(s).toLower())
                    .arg(n);
            return false;
        }
        track[s] = n;
        total += n;
    }
    if (total != trackCards) {
        error = QStringLiteral("--chances: a track holds %1 cards in all, not %2").arg(trackCards).arg(total);
        return false;
    }
    return true;
}

QString ChancesTable(const SuitCounts& track) {
    const RaceChances c = ChancesFor(track);
    QString out = QStringLiteral("Track cards: spades %1, diamonds %2, clubs %3, hearts %4\n\n")
                      .arg(track[1])
                      .arg(track[2])
                      .arg(track[3])
                      .arg(track[4]);
    out += QStringLiteral("Horse     Odds  Win     Pacemaker  Per $1  Bonus\n");
    for (int s = 1; s <= kSuits; ++s) {
        const double perDollar = c.ReturnPerDollar(s);
        out += QStringLiteral("%1%2%3%  %4%     %5%6  $%7\n")
                   .arg(SuitName(s), -10)
                   .arg(QString::fromLatin1(OddsFor(track[s]).text), -6)
                   .arg(100 * c.win[s], 5, 'f', 2)
                   .arg(100 * c.pacemaker[s], 5, 'f', 2)
                   .arg(perDollar < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                   .arg(std::abs(perDollar), 5, 'f', 3)
                   .arg(c.BonusValue(s), 0, 'f', 2);
    }
    out += QStringLiteral(
        "\nWin, Pacemaker: the exact chance to reach the finish, or the pacemaker line, first.\n"
        "Per $1: the average gain (+) or loss (-) on each dollar bet on the horse at its odds.\n"
        "Bonus: what the $25 pacemaker bonus is worth to its bettor on average, whatever the bet.\n");
    return out;
}
