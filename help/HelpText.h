#pragma once
// Turning a help page file's bytes into text, apart from the window that shows it.
#include <QByteArray>
#include <QString>

// The bytes as text, one character per byte, read as Windows-1252 whatever the system's own
// code page, so that a page reads the same everywhere.
QString DecodeWindows1252(const QByteArray& bytes);

// A help page's text. The shipped pages are Windows-1252; a page saved by a modern editor is
// UTF-8, told apart by being valid UTF-8 with at least one non-ASCII character (a leading byte
// order mark is dropped). Anything else is read as Windows-1252.
QString DecodeHelpText(const QByteArray& bytes);

// Longest help page the game shows: the pages are a few kilobytes, and one much longer is not
// a page.
inline constexpr qint64 kMaxHelpFileBytes = 1024 * 1024;
// Longest line of a help page as shown. The text box lays out a line in time that grows faster
// than its length (a line of 1 MB takes minutes); it wraps far shorter lines anyway.
inline constexpr qsizetype kMaxHelpLineLength = 2000;

// `text` with every line longer than `width` characters broken: at its last space within the
// width (the space becomes the break), else at the width.
QString BreakLongLines(const QString& text, qsizetype width);

// The help page file at `path` as text to show, its long lines broken; a missing, unreadable
// or overlong file reads as empty, and reading never creates one.
QString ReadHelpText(const QString& path);
