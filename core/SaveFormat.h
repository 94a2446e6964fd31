#pragma once
// The game's three small files as text a person can read: the game under way, the statistics and
// the settings. Each is a JSON object with a "version"; a reader takes only what it can vouch
// for, and says why it refused anything else.
#include "core/GameState.h"
#include "core/Statistics.h"

#include <QByteArray>
#include <QString>
#include <array>

// The version these functions write. A file of a later version is refused, not guessed at.
inline constexpr int kSaveFormatVersion = 1;

// A game between races (by default one just begun): what the next start needs to carry on where the player
// left off. A race in progress is never part of it: the game resumes at that race with the banks from before
// it.
struct SavedGame {
    int racesFinished = 0; // settled races, 0..4; a finished game is not saved
    // Players 1..4 (0 unused): three computers, then the human player.
    std::array<int, kPlayers + 1> banks{0, kStartingBank, kStartingBank, kStartingBank, kStartingBank};
    int lastWinner = 0; // the player the results line names (0 before race 1)
    int lastPayoff = 0; // the payoff the results line shows

    // The race the deal item offers next: "Deal Race Track N".
    int NextRace() const { return racesFinished + 1; }
    // The board's link to the current standings shows from the end of the first race.
    bool ShowsStandingsLink() const { return racesFinished >= 1; }
    bool operator==(const SavedGame&) const = default;
};

struct Settings {
    bool sound = true;
    bool showChances = false;
    bool operator==(const Settings&) const = default;
};

// What a reader made of a file: the value, or why it refused it (then `value` holds the defaults).
template <class T> struct Decoded {
    T value{};
    QString error;
    bool Ok() const { return error.isEmpty(); }
};

QByteArray EncodeGame(const SavedGame& g);
Decoded<SavedGame> DecodeGame(const QByteArray& bytes);
QByteArray EncodeStatistics(const Statistics& s);
Decoded<Statistics> DecodeStatistics(const QByteArray& bytes);
QByteArray EncodeSettings(const Settings& s);
Decoded<Settings> DecodeSettings(const QByteArray& bytes);
