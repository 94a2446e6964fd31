#include "platform/SoundPlayer.h"

#include "platform/WavDecoder.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
    Stop();
}

void SoundPlayer::Stop() {
    if (sink_) sink_->stop();
    sink_.reset();
    buffer_.close();
    startedUs_ = 0;
}

void SoundPlayer::Play(const QByteArray& wavImage) {
    Stop();
    DecodedWave wave = DecodeWave(wavImage);
    if (!wave.IsValid()) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;

    const qint64 durationUs = wave.DurationUs();
    pcm_ = std::move(wave.pcm);
    buffer_.setData(pcm_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, wave.format);
    sink_->start(&buffer_);
    if (sink_->error() != QAudio::NoError) {
        Stop();
        return;
    }
    startedUs_ = durationUs;
}

qint64 SoundPlayer::PlayedUs() const {
    return sink_ ? sink_->processedUSecs() : 0;
}

QAudio::State SoundPlayer::State() const {
    return sink_ ? sink_->state() : QAudio::StoppedState;
}
