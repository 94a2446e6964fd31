#pragma once
// Reads a WAV image held in memory into 16-bit samples. Images come from files on disk and may
// be anything: a truncated image gives what it holds, and anything unusable gives no sound.
// Qt Core and libsndfile only, so that it can be fed arbitrary bytes on its own.
#include <QByteArray>

struct DecodedWave {
    int sampleRate = 0;
    int channels = 0;
    QByteArray pcm; // signed 16-bit little-endian samples, channels interleaved, whole frames only
    bool IsValid() const { return sampleRate > 0 && channels > 0 && !pcm.isEmpty(); }
    qint64 Frames() const { return channels > 0 ? pcm.size() / (2 * channels) : 0; }
    qint64 DurationUs() const { return sampleRate > 0 ? Frames() * 1000000 / sampleRate : 0; }
};

// Limits on what a sound may be: the rates and channel layouts real files use, and no more
// than a few minutes (a game's sound effect lasts seconds).
inline constexpr int kMinSampleRate = 4000;
inline constexpr int kMaxSampleRate = 192000;
inline constexpr int kMaxChannels = 8;
inline constexpr qint64 kMaxSamples = 16 * 1024 * 1024; // frames times channels: 32 MB of PCM

DecodedWave DecodeWave(const QByteArray& image);
