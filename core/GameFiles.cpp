#include "core/GameFiles.h"

#include "core/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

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
