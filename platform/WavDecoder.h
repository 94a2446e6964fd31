#pragma once
// Reads a WAV image held in memory. Images come from files on disk and may be anything:
// every chunk is clamped to the bytes actually present, and anything unusable gives no sound.
#include <QAudioFormat>
#include <QByteArray>

struct DecodedWave {
    QAudioFormat format; // invalid when the image holds no playable sound
    QByteArray pcm;      // the sample data, whole frames only
    bool IsValid() const { return format.isValid() && !pcm.isEmpty(); }
    qint64 DurationUs() const { return format.isValid() ? format.durationForBytes(qint32(pcm.size())) : 0; }
};

DecodedWave DecodeWave(const QByteArray& image);
