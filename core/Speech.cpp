/*
 * Builds spoken sentences for a screen reader from GameState. It capitalizes only what starts a
 * sentence and lowers suit names that follow. Small helpers pick "you" or a computer's name with
 * the matching verb, turn a ranking row into a place word, and find the horse that finished. The
 * sentence functions combine these with Dollars and RankPlayers. A MoveTally collects suits
 * between reports and is emptied by Take.
 */
#include "core/Speech.h"

#include "core/Cards.h"

#include <QStringList>
#include <algorithm>

namespace {
// Changes only the first character, so "Spades" becomes "spades"; an empty word stays empty.
QString Lower(const QString& word) {
    return word.isEmpty() ? word : word.left(1).toLower() + word.mid(1);
}
QString Capital(const QString& s) {
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1);
}
QString Place(int row) {
    static const char* const places[] = {"", "first", "second", "third", "fourth"};
    // The row is clamped into 0..kPlayers before indexing, and row 0 gives an empty word.
    return QString::fromLatin1(places[std::clamp(row, 0, kPlayers)]);
}
// "you" for the human, the fixed name for the computers.
QString Who(int player) {
    return player == kHuman ? QStringLiteral("you") : PlayerName(player);
}
// Agrees with Who: "you collect", but a computer's name takes "collects".
QString Collects(int player) {
    return player == kHuman ? QStringLiteral("collect") : QStringLiteral("collects");
}
// The lowest-numbered suit at or past kFinishCell, or 0 when no horse has finished.
int FinishedSuit(const GameState& g) {
    for (int s = 1; s <= kSuits; ++s)
        if (g.HorsePos[s] >= kFinishCell) return s;
    return 0;
}
// Lowercase, so a caller either continues a sentence with it or passes it through Capital.
QString BankAndPlace(const GameState& g) {
    return QStringLiteral("your bank is %1, %2 place")
        .arg(Dollars(g.Players[kHuman].Bank), Place(WinnerRow(RankPlayers(g), kHuman)));
}
} // namespace

QString SpokenOdds(const QString& posted) {
    // A posted "Even" in any case reads as "even"; otherwise each hyphen becomes " to ", so "3-1"
    // reads "3 to 1".
    if (posted.compare(QStringLiteral("Even"), Qt::CaseInsensitive) == 0) return QStringLiteral("even");
    QString s = posted;
    return s.replace(QLatin1Char('-'), QStringLiteral(" to "));
}

QString SpokenOdds(int multiplier) {
    // A multiplier of 1 or less is even money; 5 reads "5 to 1".
    return multiplier <= 1 ? QStringLiteral("even") : QStringLiteral("%1 to 1").arg(multiplier);
}

QString PositionsSentence(const GameState& g) {
    QStringList parts;
    for (int s = 1; s <= kSuits; ++s)
        parts << QStringLiteral("%1 %2").arg(s == 1 ? SuitName(s) : Lower(SuitName(s))).arg(g.HorsePos[s]);
    return parts.join(QStringLiteral(", "));
}

void MoveTally::Add(int suit) {
    // A suit already in the tally keeps its first place, so the report follows the order in which
    // the horses first moved.
    if (std::find(suits_.begin(), suits_.end(), suit) == suits_.end()) suits_.push_back(suit);
}

QString MoveTally::Take(const GameState& g) {
    QStringList parts;
    for (int s : suits_)
        parts << QStringLiteral("%1 %2")
                     .arg(parts.isEmpty() ? SuitName(s) : Lower(SuitName(s)))
                     .arg(g.HorsePos[s]);
    suits_.clear();
    return parts.join(QStringLiteral(", "));
}

QString DealHint(const GameState& g) {
    return QStringLiteral("To deal race %1, press Alt+F, then %2.")
        .arg(NextRace(g))
        .arg(NextRace(g) <= 1 ? QStringLiteral("D") : QStringLiteral("Return"));
}

QString BetOpeningSentence(const GameState& g, const std::array<QString, 5>& odds) {
    QStringList parts;
    for (int s = 1; s <= kSuits; ++s)
        parts << QStringLiteral("%1 %2").arg(Lower(SuitName(s)), SpokenOdds(odds[s]));
    return QStringLiteral("Your bank is %1. Odds: %2. Keys S, D, C, H pick a horse, 1 to 4 an amount.")
        .arg(Dollars(g.Players[kHuman].Bank), parts.join(QStringLiteral(", ")));
}

QString BetPickSentence(int horse, const QString& odds, int amount) {
    if (horse == 0) return {};
    const QString pick = QStringLiteral("%1 at %2").arg(SuitName(horse), SpokenOdds(odds));
    if (amount == 0) return pick + QStringLiteral(". Pick an amount, 1 to 4.");
    // With an amount chosen, the pick follows the dollars in lowercase, as in "... on spades at 3
    // to 1".
    return QStringLiteral("%1 on %2. Next is ready: press Return.").arg(Dollars(amount), Lower(pick));
}

QString SummaryRowSentence(int horse, const QString& player, const QString& odds, const QString& bet) {
    return QStringLiteral("%1: %2, %3, %4").arg(SuitName(horse), player, SpokenOdds(odds), bet);
}

QString PacemakerSentence(const GameState& g, int suit) {
    // BettorsByHorse gives 0 for a horse nobody bet on, and then only the bonus is announced.
    const int p = BettorsByHorse(g)[suit];
    QString s = QStringLiteral("%1 takes the pacemaker bonus").arg(SuitName(suit));
    if (p) s += QStringLiteral("; %1 %2 %3").arg(Who(p), Collects(p), Dollars(kPacemakerBonus));
    return s + QLatin1Char('.');
}

QString FinishSentence(const GameState& g, int suit, const WinnerPayoff& win) {
    QString s = QStringLiteral("%1 wins at %2").arg(SuitName(suit), SpokenOdds(g.OddsMultiplier[suit]));
    if (win.player)
        s += QStringLiteral("; %1 %2 %3").arg(Who(win.player), Collects(win.player), Dollars(win.payoff));
    return s + QLatin1Char('.');
}

QString ResultLineSentence(int race, const QString& winner, int payoff) {
    // An empty winner means there is no result yet, so only the race number is read.
    if (winner.isEmpty()) return QStringLiteral("Race %1").arg(race);
    return QStringLiteral("Race %1, winner %2, payoff %3").arg(race).arg(winner, Dollars(payoff));
}

QString StandingsSentence(const GameState& g) {
    const int won = FinishedSuit(g);
    const PlayerRecord& me = g.Players[kHuman];
    QString s;
    if (won) {
        const int p = BettorsByHorse(g)[won];
        s = QStringLiteral("%1 won race %2 at %3")
                .arg(SuitName(won))
                .arg(g.RaceNumber)
                .arg(SpokenOdds(g.OddsMultiplier[won]));
        if (p) {
            s += QStringLiteral("; %1 %2 %3")
                     .arg(Who(p), Collects(p), Dollars(g.Players[p].Bet * g.OddsMultiplier[won]));
        }
        s += QStringLiteral(". ");
    }
    // The player's bonus counts only when the pacemaker was taken by the horse they bet on.
    const bool bonus = g.PacemakerTaken && g.PacemakerSuit == me.Horse;
    // When another horse won, the loss comes first and the bank continues the same sentence.
    // Otherwise, when the player's horse won or no horse finished, the bank starts its own
    // sentence.
    if (won && me.Horse != won) {
        s += QStringLiteral("You lost %1").arg(Dollars(me.Bet));
        s += bonus ? QStringLiteral(" and took the %1 bonus; ").arg(Dollars(kPacemakerBonus))
                   : QStringLiteral("; ");
        s += BankAndPlace(g);
    } else {
        if (bonus) s += QStringLiteral("You also took the %1 bonus. ").arg(Dollars(kPacemakerBonus));
        s += Capital(BankAndPlace(g));
    }
    return s + QLatin1Char('.');
}

QString CurrentStandingsSentence(const GameState& g) {
    const Ranking rows = RankPlayers(g);
    QString s = QStringLiteral("After race %1, ").arg(g.RaceNumber) + BankAndPlace(g);
    // rows[1] tops the ranking, and the leader is named only when that is not the human.
    if (rows[1] != kHuman)
        s += QStringLiteral("; %1 leads with %2").arg(PlayerName(rows[1]), Dollars(g.Players[rows[1]].Bank));
    return s + QLatin1Char('.');
}

QString WinnerSentence(const GameState& g) {
    const Ranking rows = RankPlayers(g);
    // CountLeaders says how many top rows share first place; their names are listed in ranking
    // order.
    const int leaders = CountLeaders(g, rows);
    QStringList names;
    bool humanLeads = false;
    for (int r = 1; r <= leaders; ++r) {
        humanLeads = humanLeads || rows[r] == kHuman;
        names << (rows[r] == kHuman ? QStringLiteral("you") : PlayerName(rows[r]));
    }
    // The leaders share one bank, so the top row's bank stands for all of them.
    const QString bank = Dollars(g.Players[rows[1]].Bank);
    QString s;
    if (leaders == 1)
        s = QStringLiteral("%1 %2 the game with %3.")
                .arg(Capital(names[0]), humanLeads ? QStringLiteral("win") : QStringLiteral("wins"), bank);
    else
        s = QStringLiteral("%1 share the win with %2 each.")
                .arg(Capital(names.join(QStringLiteral(" and "))), bank);
    // The player's own place is added only when they are not among the leaders.
    if (!humanLeads) {
        s += QStringLiteral(" You finished %1 with %2.")
                 .arg(Place(WinnerRow(rows, kHuman)), Dollars(g.Players[kHuman].Bank));
    }
    return s;
}
