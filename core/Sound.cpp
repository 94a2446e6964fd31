#include "core/Sound.h"

#include "core/Platform.h"

void PlayWave(const QByteArray& sound) {
    if (sound.isEmpty()) return;
    Sys().PlaySound(sound);
}

void PlayWaveFile(const QString& path) {
    QByteArray image;
    if (Sys().ReadFile(path, image)) PlayWave(image);
}
