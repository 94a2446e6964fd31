#include "platform/Store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

namespace {
// The game's files are a few hundred bytes; anything far bigger is not one of them.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

void SayLine(const QString& text) {
    std::fprintf(stderr, "quarlow: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
}

// The first name free beside `path` that says the file was bad, and when it was found so.
QString BadName(const QString& path) {
    const QString base = path + QStringLiteral(".bad-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

// Moves a bad file out of the way, so that the next save does not overwrite what a person may
// want to look at, and says so in one line.
void SetAside(const QString& path, const QString& why) {
    const QString kept = BadName(path);
    if (QDir().rename(path, kept))
        SayLine(
            QStringLiteral("%1: %2; kept as %3, starting afresh").arg(path, why, QFileInfo(kept).fileName()));
    else
        SayLine(QStringLiteral("%1: %2; it could not be set aside, starting afresh").arg(path, why));
}

// Reads and decodes one file. Missing is normal (a first start); anything else that fails is a
// bad file. Either way the defaults come back.
template <class T> std::optional<T> Load(const QString& path, Decoded<T> (*decode)(const QByteArray&)) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return std::nullopt;
    QFile file(path);
    QString why;
    QByteArray bytes;
    if (info.isDir()) {
        why = QStringLiteral("is a folder, not a file");
    } else if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be read (%1)").arg(file.errorString());
    } else {
        bytes = file.read(kMaxFileBytes + 1);
        if (file.error() != QFileDevice::NoError)
            why = QStringLiteral("cannot be read (%1)").arg(file.errorString());
        else if (bytes.size() > kMaxFileBytes)
            why = QStringLiteral("is far too big to be the game's");
        file.close();
    }
    if (why.isEmpty()) {
        Decoded<T> d = decode(bytes);
        if (d.Ok()) return d.value;
        why = QStringLiteral("is damaged: ") + d.error;
    }
    SetAside(path, why);
    return std::nullopt;
}

QString Folder(QStandardPaths::StandardLocation where) {
    return QStandardPaths::writableLocation(where);
}
} // namespace

namespace Store {

QString PathOf(File f) {
    switch (f) {
    case File::Game:
        return Folder(QStandardPaths::AppDataLocation) + QStringLiteral("/game.json");
    case File::Statistics:
        return Folder(QStandardPaths::AppDataLocation) + QStringLiteral("/statistics.json");
    case File::Settings:
        return Folder(QStandardPaths::AppConfigLocation) + QStringLiteral("/settings.json");
    }
    return QString();
}

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    QSaveFile file(path); // never falls back to writing over the old file in place
    const bool ok = QDir().mkpath(info.absolutePath()) && file.open(QIODevice::WriteOnly) &&
                    file.write(bytes) == bytes.size() && file.commit();
    if (!ok) SayLine(QStringLiteral("%1 could not be saved (%2)").arg(path, file.errorString()));
    return ok;
}

std::optional<SavedGame> LoadGame() {
    return Load(PathOf(File::Game), &DecodeGame);
}

bool SaveGame(const SavedGame& g) {
    if (g.racesFinished >= kRacesPerGame) return ForgetGame();
    return WriteWhole(PathOf(File::Game), EncodeGame(g));
}

bool ForgetGame() {
    const QString path = PathOf(File::Game);
    if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
    SayLine(QStringLiteral("%1 could not be removed").arg(path));
    return false;
}

Statistics LoadStatistics() {
    return Load(PathOf(File::Statistics), &DecodeStatistics).value_or(Statistics{});
}

bool SaveStatistics(const Statistics& s) {
    return WriteWhole(PathOf(File::Statistics), EncodeStatistics(s));
}

Settings LoadSettings() {
    return Load(PathOf(File::Settings), &DecodeSettings).value_or(Settings{});
}

bool SaveSettings(const Settings& s) {
    return WriteWhole(PathOf(File::Settings), EncodeSettings(s));
}

} // namespace Store
