/*
 * Turns the saved game, the statistics and the settings into indented JSON and back. Each encoder
 * builds a QJsonObject and hands it to Write, which stamps the version. Each decoder hands the
 * bytes to Decode. Decode has OpenDocument parse them and check the version, then runs a per-file
 * lambda that pulls fields through a Reader, with bounds taken from the game rules and from fields
 * read earlier. A Reader keeps only the first error it meets, and a refused file leaves the
 * Decoded value at its defaults.
 */
#include "core/SaveFormat.h"

#include "core/GameRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>
#include <cmath>

namespace {
// The players by the names their banks are filed under: three computers, then the human player.
const char* const kPlayerKeys[kPlayers + 1] = {nullptr, "computer1", "computer2", "computer3", "player"};

// The most one race can move a bank: the largest bet lost, or won at the longest odds with the
// pacemaker bonus on top.
int MostLostInRace() {
    return kBetAmounts[4];
}
int MostWonInRace() {
    // The stake at kBetAmounts[4] times the multiplier OddsFor gives for kRedealCount - 1, plus
    // the pacemaker bonus, because one race can pay both the finish and the bonus.
    return kBetAmounts[4] * OddsFor(kRedealCount - 1).multiplier + kPacemakerBonus;
}

// Reads a JSON object's fields, remembering the first thing wrong with them.
class Reader {
public:
    // Holds its own copy of the object; error starts empty and is set by the first failing read.
    explicit Reader(const QJsonObject& o) : o_(o) {}

    // JSON numbers arrive as doubles, so a value passes only if it is whole and within lo..hi
    // inclusive: 3.5 fails, and so does 1e20 against an int range. A missing key fails as "not a
    // number", since value() gives Undefined.
    bool Int(const char* key, qint64 lo, qint64 hi, qint64& out) {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isDouble()) return Fail(QStringLiteral("\"%1\" is not a number").arg(key));
        const double d = v.toDouble();
        if (d != std::floor(d) || d < double(lo) || d > double(hi))
            return Fail(
                QStringLiteral("\"%1\" is not a whole number from %2 to %3").arg(key).arg(lo).arg(hi));
        out = qint64(d);
        return true;
    }
    // Widens the bounds and reuses the checks above, so the value is narrowed to int only after it
    // is known to lie within lo..hi.
    bool Int(const char* key, int lo, int hi, int& out) {
        qint64 wide = 0;
        if (!Int(key, qint64(lo), qint64(hi), wide)) return false;
        out = int(wide);
        return true;
    }
    bool Bool(const char* key, bool& out) {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isBool()) return Fail(QStringLiteral("\"%1\" is not true or false").arg(key));
        out = v.toBool();
        return true;
    }
    bool Object(const char* key, QJsonObject& out) {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isObject()) return Fail(QStringLiteral("\"%1\" is not an object").arg(key));
        out = v.toObject();
        return true;
    }
    bool String(const char* key, QString& out) {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isString()) return Fail(QStringLiteral("\"%1\" is not text").arg(key));
        out = v.toString();
        return true;
    }
    bool Has(const char* key) const { return o_.contains(QLatin1String(key)); }
    // Keeps only the first message, so a later failure cannot hide the field that went wrong
    // first; it returns false so callers can return it directly.
    bool Fail(const QString& why) {
        if (error.isEmpty()) error = why;
        return false;
    }
    QString error;

private:
    QJsonObject o_;
};

// The top-level object of a file of this version, or why there is none.
bool OpenDocument(const QByteArray& bytes, QJsonObject& out, QString& error) {
    // Blank or whitespace-only input gets its own message instead of a parse error at byte 0.
    if (bytes.trimmed().isEmpty()) {
        error = QStringLiteral("the file is empty");
        return false;
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = QStringLiteral("not JSON (%1 at byte %2)").arg(parse.errorString()).arg(parse.offset);
        return false;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("not a JSON object");
        return false;
    }
    out = doc.object();
    Reader r(out);
    int version = 0;
    // The version must be a whole number of at least 1; earlier versions pass, and only a later
    // one is refused below.
    if (!r.Int("version", 1, INT_MAX, version)) {
        error = r.error;
        return false;
    }
    if (version > kSaveFormatVersion) {
        error = QStringLiteral("written by a later version of the game (format %1)").arg(version);
        return false;
    }
    return true;
}

// Taking the object by value lets the version be added without touching the caller's copy; insert
// replaces any version already there.
QByteArray Write(QJsonObject o) {
    o.insert(QStringLiteral("version"), kSaveFormatVersion);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Fill returns false to refuse a file; checking r.error afterwards also catches a Reader failure
// whose false was not passed on.
template <class T, class Fill> Decoded<T> Decode(const QByteArray& bytes, Fill fill) {
    Decoded<T> d;
    QJsonObject o;
    // OpenDocument writes its message straight into d.error, and d.value keeps T's defaults.
    if (!OpenDocument(bytes, o, d.error)) return d;
    Reader r(o);
    // A default-constructed T, so any field the lambda leaves alone keeps its default; DecodeGame
    // relies on lastWinner starting at 0.
    T value;
    if (!fill(r, value) || !r.error.isEmpty()) {
        d.error = r.error.isEmpty() ? QStringLiteral("inconsistent values") : r.error;
        return d;
    }
    d.value = value;
    return d;
}
} // namespace

QByteArray EncodeGame(const SavedGame& g) {
    QJsonObject banks;
    for (int i = 1; i <= kPlayers; ++i)
        banks.insert(QLatin1String(kPlayerKeys[i]), g.banks[i]);
    QJsonObject o{{QStringLiteral("racesFinished"), g.racesFinished}, {QStringLiteral("banks"), banks}};
    // lastRace is written only when there is a winner to name, which matches DecodeGame refusing
    // lastRace before any race has finished.
    if (g.racesFinished >= 1 && g.lastWinner >= 1 && g.lastWinner <= kPlayers)
        o.insert(QStringLiteral("lastRace"),
                 QJsonObject{{QStringLiteral("winner"), QLatin1String(kPlayerKeys[g.lastWinner])},
                             {QStringLiteral("payoff"), g.lastPayoff}});
    return Write(o);
}

Decoded<SavedGame> DecodeGame(const QByteArray& bytes) {
    return Decode<SavedGame>(bytes, [](Reader& r, SavedGame& g) {
        // Five races make a game; a game played to its end is never one to carry on.
        if (!r.Int("racesFinished", 0, kRacesPerGame - 1, g.racesFinished)) return false;
        QJsonObject banks;
        if (!r.Object("banks", banks)) return false;
        Reader b(banks);
        // A bank can only have moved as far as the races run could move it.
        const int lo = std::max(0, kStartingBank - MostLostInRace() * g.racesFinished);
        const int hi = kStartingBank + MostWonInRace() * g.racesFinished;
        for (int i = 1; i <= kPlayers; ++i)
            if (!b.Int(kPlayerKeys[i], lo, hi, g.banks[i]))
                return r.Fail(QStringLiteral("banks: ") + b.error);
        if (g.racesFinished == 0) {
            if (r.Has("lastRace")) return r.Fail(QStringLiteral("\"lastRace\" before any race was run"));
            return true;
        }
        QJsonObject last;
        // From race 1 on, lastRace is required.
        if (!r.Object("lastRace", last)) return false;
        Reader l(last);
        QString winner;
        // A payoff can be no more than one race can pay.
        if (!l.String("winner", winner) || !l.Int("payoff", 0, MostWonInRace(), g.lastPayoff))
            return r.Fail(QStringLiteral("lastRace: ") + l.error);
        // The match is case-sensitive, and an unknown name leaves lastWinner at its default 0,
        // which the next line turns into an error.
        for (int i = 1; i <= kPlayers; ++i)
            if (winner == QLatin1String(kPlayerKeys[i])) g.lastWinner = i;
        if (g.lastWinner == 0) return r.Fail(QStringLiteral("lastRace: no player called \"%1\"").arg(winner));
        return true;
    });
}

QByteArray EncodeStatistics(const Statistics& s) {
    return Write({{QStringLiteral("gamesFinished"), s.gamesFinished},
                  {QStringLiteral("gamesWon"), s.gamesWon},
                  {QStringLiteral("bestBank"), s.bestBank},
                  {QStringLiteral("bankTotal"), double(s.bankTotal)},
                  {QStringLiteral("racesWon"), s.racesWon},
                  {QStringLiteral("pacemakers"), s.pacemakers},
                  {QStringLiteral("biggestPayoff"), s.biggestPayoff},
                  {QStringLiteral("currentStreak"), s.currentStreak},
                  {QStringLiteral("longestStreak"), s.longestStreak}});
}

Decoded<Statistics> DecodeStatistics(const QByteArray& bytes) {
    return Decode<Statistics>(bytes, [](Reader& r, Statistics& s) {
        // These caps keep the derived bound small: bankTotal's largest limit is 100000 times
        // 100000000, which is 10^13. That is far inside qint64 and exact as the double that
        // EncodeStatistics writes.
        constexpr int kMaxCount = 100000000;
        constexpr int kMaxBank = 100000;
        // The order matters, since each later bound uses a field read before it. gamesWon is
        // capped by gamesFinished, longestStreak by gamesWon and currentStreak by longestStreak,
        // so currentStreak is read after longestStreak even though it is written before it.
        if (!r.Int("gamesFinished", 0, kMaxCount, s.gamesFinished) ||
            !r.Int("gamesWon", 0, s.gamesFinished, s.gamesWon) ||
            !r.Int("bestBank", 0, kMaxBank, s.bestBank) ||
            !r.Int("bankTotal", qint64(0), qint64(s.bestBank) * s.gamesFinished, s.bankTotal) ||
            !r.Int("racesWon", 0, kMaxCount, s.racesWon) ||
            !r.Int("pacemakers", 0, kMaxCount, s.pacemakers) ||
            !r.Int("biggestPayoff", 0, kMaxBank, s.biggestPayoff) ||
            !r.Int("longestStreak", 0, s.gamesWon, s.longestStreak) ||
            !r.Int("currentStreak", 0, s.longestStreak, s.currentStreak))
            return false;
        // A best bank needs a game, and a game's bank is part of the total.
        if (s.gamesFinished == 0 && s.bestBank != 0)
            return r.Fail(QStringLiteral("a best bank without a game"));
        // With 3 games and a best of 900, the total must be between 900 and 2700.
        if (s.gamesFinished > 0 && s.bankTotal < s.bestBank)
            return r.Fail(QStringLiteral("a bank total below the best bank"));
        return true;
    });
}

QByteArray EncodeSettings(const Settings& s) {
    return Write({{QStringLiteral("sound"), s.sound}, {QStringLiteral("showChances"), s.showChances}});
}

Decoded<Settings> DecodeSettings(const QByteArray& bytes) {
    return Decode<Settings>(bytes, [](Reader& r, Settings& s) {
        // Both keys must be real JSON booleans; 0, 1 or "true" as text is refused.
        return r.Bool("sound", s.sound) && r.Bool("showChances", s.showChances);
    });
}
