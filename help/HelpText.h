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

// The help page file at `path` as text; a missing or unreadable file reads as empty, and
// reading never creates one.
QString ReadHelpText(const QString& path);
