#pragma once
// Plays one sound at a time from memory through the PulseAudio sound server. Every call returns
// at once: the work is handed to a sound thread of its own, which connects to the server on the
// first sound (never earlier), keeps one stream while sounds play and closes it a moment after
// they end.
// A new sound cuts off the one playing. No server, a server that hangs or dies, or an image
// that is not a playable WAV: silence. A server that comes back is found again by the next sound.
#include <QByteArray>
#include <atomic>
#include <memory>
#include <thread>

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer(); // ends the sound thread; waits for it a short while at most
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void Play(const QByteArray& wavImage);
    void Stop();

    // What the sound thread has seen, for tests and measurements. Sounds handed to the server;
    // sounds whose length has passed uncut; whether a stream is open on the server;
    // microseconds from the last Play to the sound handed to the server.
    int SoundsStarted() const;
    int SoundsFinished() const;
    bool StreamOpen() const;
    qint64 LastStartDelayUs() const;

    struct Engine;

private:
    std::shared_ptr<Engine> engine_;
    std::thread thread_;
};
