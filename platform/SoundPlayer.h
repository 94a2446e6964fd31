#pragma once
// Plays one sound at a time from memory, asynchronously. Starting a sound replaces the one
// playing. With no audio device, or an image that is not a playable WAV, it stays silent.
#include <QAudio>
#include <QBuffer>
#include <QObject>
#include <memory>

class QAudioSink;

class SoundPlayer : public QObject {
public:
    SoundPlayer();
    ~SoundPlayer() override;

    void Play(const QByteArray& wavImage);
    void Stop();

    // What the device has played of the current sound so far, and whether it is still going.
    qint64 PlayedUs() const;
    QAudio::State State() const;
    // Length of the sound last started, in microseconds (0 when it was silent).
    qint64 StartedUs() const { return startedUs_; }

private:
    std::unique_ptr<QAudioSink> sink_;
    QBuffer buffer_;
    QByteArray pcm_;
    qint64 startedUs_ = 0;
};
