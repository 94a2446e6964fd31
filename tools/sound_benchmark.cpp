// Measures the sound path on the real clock: how long Play takes to return, and how long from
// Play until the server holds the sound's first samples and plays them, for the first sound
// (which connects), a sound on a fresh stream, and a sound that replaces one playing.
// Usage: sound_benchmark [runs=10]   (needs a sound server; PULSE_SERVER picks one)
#include "platform/SoundPlayer.h"

#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

QByteArray Tone(double seconds) {
    const int rate = 22050, frames = int(seconds * rate);
    QByteArray pcm(frames * 2, '\0');
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate)), pcm.data() + 2 * i);
    QByteArray h(44, '\0');
    memcpy(h.data(), "RIFF", 4);
    qToLittleEndian<quint32>(quint32(36 + pcm.size()), h.data() + 4);
    memcpy(h.data() + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h.data() + 16);
    qToLittleEndian<quint16>(1, h.data() + 20);
    qToLittleEndian<quint16>(1, h.data() + 22);
    qToLittleEndian<quint32>(quint32(rate), h.data() + 24);
    qToLittleEndian<quint32>(quint32(rate * 2), h.data() + 28);
    qToLittleEndian<quint16>(2, h.data() + 32);
    qToLittleEndian<quint16>(16, h.data() + 34);
    memcpy(h.data() + 36, "data", 4);
    qToLittleEndian<quint32>(quint32(pcm.size()), h.data() + 40);
    return h + pcm;
}

bool WaitFor(const SoundPlayer& p, int started) {
    for (int i = 0; i < 5000 && p.SoundsStarted() < started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return p.SoundsStarted() >= started;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const QByteArray shortClip = Tone(0.1), longClip = Tone(1.0);
    SoundPlayer player;
    std::vector<double> call, fresh, replaced;
    int started = 0;

    auto play = [&](const QByteArray& clip) {
        const auto t0 = Clock::now();
        player.Play(clip);
        call.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (!WaitFor(player, ++started)) {
            std::printf("no sound reached the server\n");
            std::exit(1);
        }
        return player.LastStartDelayUs() / 1000.0;
    };
    const double first = play(shortClip);
    for (int i = 0; i < runs; ++i) {
        // Wait for the short sound to end and its stream to close, then start anew.
        for (int j = 0; j < 2000 && player.StreamOpen(); ++j)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fresh.push_back(play(longClip));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        replaced.push_back(play(shortClip));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // How long a 1 s sound keeps its stream: its length plus what the server takes to report it played.
    for (int j = 0; j < 2000 && player.StreamOpen(); ++j)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int finished = player.SoundsFinished();
    const auto t0 = Clock::now();
    player.Play(longClip);
    for (int j = 0; j < 5000 && player.SoundsFinished() == finished; ++j)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("a 1 s sound ends (stream closed) after %.0f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    std::printf("Play returns in: median %.0f us, worst %.0f us\n", Median(call),
                *std::max_element(call.begin(), call.end()));
    std::printf(
        "Play to first samples at the server: first sound (connects) %.2f ms, fresh stream median %.2f ms, "
        "replacing a sound median %.2f ms (goal <= 10)\n",
        first, Median(fresh), Median(replaced));
    return 0;
}
