/*
 * Plays sounds through the platform only while sound is on, and skips even reading a sound file
 * when it is off.
 */
#include "core/Sound.h"

#include "core/Platform.h"

void PlayWave(const QByteArray& sound) {
    if (sound.isEmpty() || !Sys().SoundOn()) return;
    Sys().PlaySound(sound);
}

void PlayWaveFile(const QString& path) {
    if (!Sys().SoundOn()) return; // not even read
    QByteArray image;
    if (Sys().ReadFile(path, image)) PlayWave(image);
}
