#pragma once
// Where the game keeps what it remembers between runs, and the only code that reads or writes
// those files. The folders are the desktop's standard ones for the application's name: the game
// under way and the statistics with the user's data, the settings with the user's configuration.
//
// Every write goes to a new file that replaces the old one by a rename, so a crash, a kill or a
// full disk in the middle leaves the last good file, and of two copies of the game writing at
// once the last one wins, whole. A file that cannot be read or makes no sense never stops the
// game: it is set aside beside the new one under a ".bad-<date>-<time>" name, one line on the
// error output says so, and the game starts from the defaults.
#include "core/SaveFormat.h"
#include "core/Statistics.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace Store {

enum class File { Game, Statistics, Settings };
// The full path of a file: game.json and statistics.json in the data folder, settings.json in
// the configuration folder. Asks the system each time, so the application's name must be set.
QString PathOf(File f);

// The game to carry on, or none: no file, or a bad one now set aside.
std::optional<SavedGame> LoadGame();
// Saves a game between races. A game with all its races run is over and not to be resumed: its
// file is removed instead.
bool SaveGame(const SavedGame& g);
// Forgets the game under way: it has ended, or a new game was begun over it.
bool ForgetGame();

// The statistics; all zero with no file or a bad one.
Statistics LoadStatistics();
bool SaveStatistics(const Statistics& s);

// The settings; the defaults (sound on, chances hidden) with no file or a bad one.
Settings LoadSettings();
bool SaveSettings(const Settings& s);

// Replaces the file at `path` with `bytes` atomically, making its folder if needed. On failure
// the old file is left as it was, one line goes to the error output and the result is false.
bool WriteWhole(const QString& path, const QByteArray& bytes);

} // namespace Store
