#pragma once
// Finding and reading the game's files beside the program or in its installed folder.
#include <QByteArray>
#include <QString>

// Reads the whole file as bytes (one character per byte) and trims blanks at both ends.
// False and an empty `text` when the file cannot be read; a missing file is never created.
bool ReadTextFile(const QString& path, QByteArray& text);

// A file beside the program, named with either separator and any letter case of its folders
// ("\SOUND\26.WAV", "\sound\6.gif"): resolves to the file that exists on this file system.
QString GameFile(const QString& relative);
