#pragma once
// Keeps Qt's warnings about conditions the game meets and survives by design off the error
// output: a damaged or oversized picture, no sound server, no web browser, no runtime folder.
// Everything else, and every critical or fatal message, still goes through.
#include <QString>
#include <QtGlobal>

// True for a message that is dropped.
bool IsExpectedNoise(QtMsgType type, const char* category, const QString& message);

// Puts the filter in front of the message handler installed now.
void InstallQuietLog();
