// Measures the sound path on the real clock: how long Play takes to return, and how long from
// Play until the sound is handed to the server and placed where the output plays, for the first sound
// (which connects), a sound on a fresh stream, and a sound that replaces one playing.
// Then plays a deal and a race with the game's timing while recording the output's monitor at
// the server's default latency (parec, which asks nothing of the output), and lines the bursts
// it hears up with the cards: how many cards were heard, and how late.
// Usage: sound_benchmark [runs=10] [race cards=36] [ms before the deal=100]   (needs a sound server;
// PULSE_SERVER picks one)
#include "platform/SoundPlayer.h"

#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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

// Records the default output's monitor as 16-bit mono samples while it lives.
class Recorder {
public:
    static constexpr int kRate = 22050;
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            execlp("parec", "parec", "-d", "@DEFAULT_MONITOR@", "--raw", "--format=s16le", "--rate=22050",
                   "--channels=1", nullptr);
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return false;
        }
        reader_ = std::thread([this, fd = fds[0]] {
            char buf[4096];
            for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
                std::lock_guard lock(mutex_);
                data_.insert(data_.end(), buf, buf + n);
            }
            close(fd);
        });
        // The first block comes in as the output mixes; what the monitor hands on with it can no
        // longer take a sound, so the measurement starts once that has played.
        for (int i = 0; i < 8000 && Data().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return !Data().empty();
    }
    ~Recorder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        reader_.join();
    }
    std::vector<char> Data() {
        std::lock_guard lock(mutex_);
        return data_;
    }

    // Where bursts of sound begin, in seconds from the recording's start: runs of 5 ms windows
    // above a level, apart by at least 20 ms below it.
    static std::vector<double> Bursts(const std::vector<char>& data) {
        const size_t window = kRate / 200, frames = data.size() / 2;
        std::vector<double> starts;
        int quiet = 4;
        for (size_t i = 0; i + window <= frames; i += window) {
            double sum = 0;
            for (size_t j = i; j < i + window; ++j) {
                const double v = qFromLittleEndian<qint16>(data.data() + 2 * j) / 32768.0;
                sum += v * v;
            }
            if (std::sqrt(sum / window) > 0.02) {
                if (quiet >= 4) starts.push_back(double(i) / kRate);
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        return starts;
    }

private:
    pid_t pid_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<char> data_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
// The seven snaps of a deal 0.15 s apart, a pause for the bets, then the race's cards 0.72 s
// apart, each a 0.11 s snap, through a player of its own that starts idle. The recording is
// lined up on the first burst, whose own delay is the time until it was handed to the server (the
// output plays it from where it plays then).
bool RaceAtTheOutput(int cards, int waitMs) {
    Recorder recorder;
    if (!recorder.Start()) {
        std::printf("no recording of the output's monitor (parec)\n");
        return false;
    }
    const QByteArray snap = Tone(0.11);
    SoundPlayer player;
    std::vector<double> events; // seconds from the first
    const auto t0 = Clock::now() + std::chrono::milliseconds(waitMs);
    double t = 0;
    for (int i = 0; i < 7; ++i, t += 0.15)
        events.push_back(t);
    t += 3.0;
    for (int i = 0; i < cards; ++i, t += 0.72)
        events.push_back(t);
    double firstHeldMs = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(qint64(events[i] * 1e6)));
        if (i == 1 && player.SoundsStarted() == 1) firstHeldMs = player.LastStartDelayUs() / 1000.0;
        player.Play(snap);
    }
    std::this_thread::sleep_for(std::chrono::seconds(4)); // the monitor hands on what it heard late
    const std::vector<double> bursts = Recorder::Bursts(recorder.Data());
    if (bursts.empty()) {
        std::printf("race at the output: no sound reached the output's monitor\n");
        return false;
    }
    // The recording's clock is unknown: it is lined up where the most cards meet a burst, and
    // among those lines, where they are least late.
    struct Fit {
        int heardDeal = 0, heardRace = 0;
        std::vector<double> late; // ms, card by card heard
        std::vector<double> each; // ms for every card, NAN where none was heard
        double Sum() const {
            double sum = 0;
            for (double l : late)
                sum += std::abs(l);
            return sum;
        }
    };
    auto fitAt = [&](double offset) {
        Fit fit;
        size_t b = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            const double due = offset + events[i];
            while (b < bursts.size() && bursts[b] < due - 0.02)
                ++b;
            if (b < bursts.size() && bursts[b] < due + 0.10) {
                (i < 7 ? fit.heardDeal : fit.heardRace) += 1;
                fit.late.push_back((bursts[b] - due) * 1000);
                fit.each.push_back(fit.late.back());
                ++b;
            } else {
                fit.each.push_back(NAN);
            }
        }
        return fit;
    };
    Fit best;
    for (size_t j = 0; j < std::min<size_t>(bursts.size(), 10); ++j)
        for (size_t k = 0; k < std::min<size_t>(events.size(), 10); ++k) {
            // Lined up a little early, so that the card that lines it up may be late as well.
            const Fit fit = fitAt(bursts[j] - events[k] - 0.005);
            const size_t n = fit.late.size(), nBest = best.late.size();
            if (n > nBest || (n == nBest && fit.Sum() < best.Sum())) best = fit;
        }
    const int heardDeal = best.heardDeal, heardRace = best.heardRace;
    std::vector<double> late = best.late;
    const double earliest = late.empty() ? 0 : *std::min_element(late.begin(), late.end());
    for (double& l : late)
        l -= earliest;
    std::printf(
        "race at the output (its monitor recorded at the server's default latency): deal %d of 7 snaps "
        "heard, race %d of %d cards heard, %zu bursts in all\n",
        heardDeal, heardRace, cards, bursts.size());
    std::printf("event to output: a sound after idle %.1f ms until it is handed to the server; the cards "
                "heard, lined up "
                "on the earliest: median %.1f ms later, worst %.1f ms later (goal <= 30)\n",
                firstHeldMs, Median(late), late.empty() ? 0.0 : *std::max_element(late.begin(), late.end()));
    if (std::getenv("SOUND_BENCHMARK_EACH")) {
        std::printf("each card, ms after the earliest (- where none was heard):");
        for (size_t i = 0; i < best.each.size(); ++i)
            std::isnan(best.each[i]) ? std::printf(" -") : std::printf(" %.0f", best.each[i] - earliest);
        std::printf("\n");
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int cards = argc > 2 ? std::max(1, std::atoi(argv[2])) : 36;
    // How long after the recorder is ready the deal starts: where that falls in the output's
    // cycle of mixing ahead decides whether a sound after idle reaches its monitor whole.
    const int waitMs = argc > 3 ? std::max(0, std::atoi(argv[3])) : 100;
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
    // When a 1 s sound counts as played: its length and a margin.
    for (int j = 0; j < 2000 && player.StreamOpen(); ++j)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int finished = player.SoundsFinished();
    const auto t0 = Clock::now();
    player.Play(longClip);
    for (int j = 0; j < 5000 && player.SoundsFinished() == finished; ++j)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("a 1 s sound counts as played after %.0f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    std::printf("Play returns in: median %.0f us, worst %.0f us\n", Median(call),
                *std::max_element(call.begin(), call.end()));
    std::printf("Play to the sound handed to the server: first sound (connects) %.2f ms, fresh stream median "
                "%.2f ms, "
                "replacing a sound median %.2f ms (goal <= 10)\n",
                first, Median(fresh), Median(replaced));
    return RaceAtTheOutput(cards, waitMs) ? 0 : 1;
}
