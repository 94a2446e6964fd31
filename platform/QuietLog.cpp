#include "platform/QuietLog.h"

#include <QByteArray>
#include <QString>
#include <iterator>

namespace {
QtMessageHandler g_next = nullptr;

// Warnings of these categories are all about reading pictures from files.
constexpr QLatin1StringView kQuietCategories[] = {
    QLatin1StringView("qt.gui.imageio"), // unreadable or oversized picture data
    QLatin1StringView("qt.gui.icc"),     // a broken colour profile inside a picture
};

// Warnings Qt logs without a category of their own, recognised by how they begin.
constexpr QLatin1StringView kQuietStarts[] = {
    // A picture file cut short: its reader seeks past the end of the bytes.
    QLatin1StringView("QBuffer::seek: Invalid pos"),
    QLatin1StringView("QImageIOHandler: Rejecting image"),
    QLatin1StringView("QImage: out of memory"),
    // No web browser: the game says so in its own message box.
    QLatin1StringView("Unable to detect a web browser to launch"),
    // A session without a runtime folder; the game keeps nothing there.
    QLatin1StringView("QStandardPaths: XDG_RUNTIME_DIR not set"),
    QLatin1StringView("QStandardPaths: wrong permissions on runtime directory"),
};

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsExpectedNoise(type, context.category, message)) return;
    if (g_next) g_next(type, context, message);
}
} // namespace

bool IsExpectedNoise(QtMsgType type, const char* category, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) return false;
    const QLatin1StringView cat(category ? category : "");
    for (const QLatin1StringView quiet : kQuietCategories)
        if (cat == quiet) return true;
    if (type != QtWarningMsg) return false;
    for (const QLatin1StringView start : kQuietStarts)
        if (message.startsWith(start)) return true;
    return false;
}

void InstallQuietLog() {
    g_next = qInstallMessageHandler(Filter);
}
