#pragma once
// Playing the game's sounds through the platform.
#include <QByteArray>
#include <QString>

// Starts a WAV image held in memory; an empty image, or any while the sound is off, plays nothing.
void PlayWave(const QByteArray& sound);
// Starts the WAV file at `path`; a missing or unreadable file is silent.
void PlayWaveFile(const QString& path);
