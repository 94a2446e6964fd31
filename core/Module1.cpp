#include "core/Module1.h"

#include "core/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

Integer SuitOf(Integer card) {
    return Integer((card - 1) / 13 + 1);
}

QString SuitName(int suit) {
    static const char* const names[kSuits + 1] = {"", "Spades", "Diamonds", "Clubs", "Hearts"};
    return suit >= 1 && suit <= kSuits ? QString::fromLatin1(names[suit]) : QString();
}

QString CardName(Integer card) {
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

Integer RoundedPosition(float r, int n, int i) {
    // The product and the sum are exact in double.
    const double x = double(r) * double(n - i) + double(i);
    return Integer(std::clamp<long>(RoundHalfEven(x), i, n));
}

void ShuffleDeck(GameState& g) {
    auto& deck = g.Deck;
    Sys().Reseed();
    for (int i = 1; i <= kCards; ++i)
        deck[i] = Integer(i);
    // The aces to the front, each suit's ace at its own position.
    for (int s = 2; s <= kSuits; ++s)
        std::swap(deck[s], deck[(s - 1) * kRanks + 1]);
    for (int j = kSuits + 1; j < kCards; ++j) {
        const int k = RoundedPosition(Sys().Random(), kCards, j);
        std::swap(deck[j], deck[k]);
    }
}

void PlayWave(const QByteArray& sound) {
    if (sound.isEmpty()) return;
    Sys().PlaySound(sound);
}

void PlayWaveFile(const QString& path) {
    QByteArray image;
    if (Sys().ReadFile(path, image)) PlayWave(image);
}

void Pause(float seconds) {
    const double start = Sys().Clock();
    double now = Sys().Clock();
    // Measured on a clock that never wraps, so a wait across midnight still ends.
    const double end = start + double(seconds);
    while (end > now && !Sys().Ending()) {
        Sys().WaitForEvents(end - now);
        now = Sys().Clock();
    }
}

void EndProgram() {
    Sys().SetEnding();
    Sys().StopSound();
    QCoreApplication::exit(0);
}

bool ReadTextFile(const QString& path, QByteArray& text) {
    text.clear();
    QByteArray bytes;
    if (!Sys().ReadFile(path, bytes)) return false;
    qsizetype first = 0, last = bytes.size();
    while (first < last && bytes[first] == ' ')
        ++first;
    while (last > first && bytes[last - 1] == ' ')
        --last;
    text = bytes.mid(first, last - first);
    return true;
}

namespace {
// The folder that holds the game's files: beside the executable (a build tree), else the
// installed copy in ../share/quarlow, which stays correct wherever the game was installed.
QString DataFolder() {
    const QString program = Sys().ProgramFolder();
    const QDir beside(program);
    for (const QString& name : beside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (name.compare(QLatin1String("SOUND"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("rules.txt"), Qt::CaseInsensitive) == 0)
            return program;
    const QString installed = QDir::cleanPath(program + QLatin1String("/../share/quarlow"));
    return QFileInfo(installed).isDir() ? installed : program;
}
} // namespace

QString GameFile(const QString& relative) {
    QString path = DataFolder();
    const QStringList parts = QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString exact = path + '/' + part;
        if (QFileInfo::exists(exact)) {
            path = exact;
            continue;
        }
        // Folder and file names were written for a file system that ignores letter case.
        const QStringList entries =
            QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
            return e.compare(part, Qt::CaseInsensitive) == 0;
        });
        path = match != entries.end() ? path + '/' + *match : exact;
    }
    return path;
}
