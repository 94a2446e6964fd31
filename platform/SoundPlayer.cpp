#include "platform/SoundPlayer.h"

#include "platform/WavDecoder.h"

#include <pthread.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// Every sound goes out as signed 16-bit samples; only the rate and the channels vary.
using SampleFormat = pa_sample_spec;

// The server holds this much of a sound ahead of playback: small, so that a new sound starts
// at once and a sound that is cut off stops at once.
constexpr pa_usec_t kBufferUs = 40000;
constexpr pa_usec_t kRequestUs = 10000;
// A server that answers nothing this long while a sound is due is given up on (it hangs, or
// is stopped): the sound is dropped and the next one connects afresh.
constexpr auto kStallTimeout = std::chrono::seconds(2);
// How long the destructor waits for the sound thread; it never has to wait on the server.
constexpr auto kJoinTimeout = std::chrono::seconds(2);
// Decoded sounds kept for sounds played again, such as the card's snap.
constexpr int kDecodedKept = 4;
} // namespace

struct SoundPlayer::Engine {
    struct Request {
        bool play = false;
        QByteArray image;
        Clock::time_point at;
    };

    // Shared with the caller's thread.
    std::mutex mutex;
    std::optional<Request> pending; // a newer request replaces one not yet taken
    bool quit = false;
    pa_mainloop* loop = nullptr;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::atomic<bool> streamOpen{false};
    std::atomic<qint64> startDelayUs{0};
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;

    // The sound thread's own.
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    SampleFormat streamFormat{};
    size_t bufferBytes = 0;
    pa_operation* drain = nullptr;
    pa_operation* trigger = nullptr; // asks the server to start what it was just sent
    DecodedWave sound;               // the sound due now; invalid when none is
    qsizetype written = 0;
    Clock::time_point requestedAt;
    bool awaitingStart = false;
    Clock::time_point lastHeard; // the last answer from the server, or the last request
    struct Decoded {
        QByteArray image; // held, so that an image with the same data is the same sound
        DecodedWave wave;
    };
    std::vector<Decoded> decoded; // the most recent first

    ~Engine() {
        if (loop) pa_mainloop_free(loop);
    }

    void Run();
    void Handle(Request request);
    DecodedWave Decode(const QByteArray& image);
    bool Busy() const {
        return sound.IsValid() || (context && pa_context_get_state(context) != PA_CONTEXT_READY);
    }
    void Heard() { lastHeard = Clock::now(); }

    void Connect();
    void Disconnect();
    void StartSound();
    void OpenStream(const SampleFormat& format);
    void CloseStream();
    void WriteMore(bool refill);
    void CancelDrain();
    static void Cancel(pa_operation*& op) {
        if (!op) return;
        pa_operation_cancel(op);
        pa_operation_unref(op);
        op = nullptr;
    }
    void DropSound() {
        sound = {};
        written = 0;
        awaitingStart = false;
    }

    static void OnContextState(pa_context* c, void* self);
    static void OnStreamState(pa_stream* s, void* self);
    static void OnWritable(pa_stream* s, size_t bytes, void* self);
    static void OnStarted(pa_stream* s, int success, void* self);
    static void OnDrained(pa_stream* s, int success, void* self);
};

void SoundPlayer::Engine::Run() {
    pthread_setname_np(pthread_self(), "quarlow-sound");
    for (;;) {
        std::optional<Request> request;
        {
            std::lock_guard lock(mutex);
            if (quit) break;
            request.swap(pending);
        }
        if (request) {
            Heard();
            Handle(std::move(*request));
        }
        int timeoutUs = -1;
        if (Busy()) {
            const auto left = lastHeard + kStallTimeout - Clock::now();
            if (left <= Clock::duration::zero()) {
                Disconnect();
                DropSound();
            } else {
                timeoutUs = int(std::chrono::duration_cast<std::chrono::microseconds>(left).count()) + 1;
            }
        }
        if (pa_mainloop_prepare(loop, timeoutUs) < 0) break;
        // Preparing empties the wake-up pipe: a request that came in since the check above has
        // lost its wake-up, so the poll is told to return at once and the next pass takes it.
        {
            std::lock_guard lock(mutex);
            if (quit || pending) pa_mainloop_wakeup(loop);
        }
        if (pa_mainloop_poll(loop) < 0) break;
        pa_mainloop_dispatch(loop);
    }
    Disconnect();
    DropSound();
    std::lock_guard lock(doneMutex);
    done = true;
    doneSignal.notify_all();
}

void SoundPlayer::Engine::Handle(Request request) {
    DecodedWave wave;
    if (request.play) wave = Decode(request.image);
    if (!wave.IsValid()) {
        // A stop, or a sound that cannot be played: either way the one playing ends.
        DropSound();
        CloseStream();
        return;
    }
    CancelDrain();
    sound = std::move(wave);
    written = 0;
    requestedAt = request.at;
    awaitingStart = true;
    if (!context)
        Connect();
    else if (pa_context_get_state(context) == PA_CONTEXT_READY)
        StartSound();
    // else: still connecting; the sound starts when the connection is ready.
}

DecodedWave SoundPlayer::Engine::Decode(const QByteArray& image) {
    for (auto it = decoded.begin(); it != decoded.end(); ++it) {
        if (it->image.constData() != image.constData() && it->image != image) continue;
        std::rotate(decoded.begin(), it, it + 1);
        return decoded.front().wave;
    }
    DecodedWave wave = DecodeWave(image);
    if (!wave.IsValid()) return wave;
    if (decoded.size() == size_t(kDecodedKept)) decoded.pop_back();
    decoded.insert(decoded.begin(), Decoded{image, wave});
    return wave;
}

void SoundPlayer::Engine::Connect() {
    context = pa_context_new(pa_mainloop_get_api(loop), "Quarlow");
    if (!context) {
        DropSound();
        return;
    }
    pa_context_set_state_callback(context, OnContextState, this);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        Disconnect();
        DropSound();
    }
}

void SoundPlayer::Engine::Disconnect() {
    CloseStream();
    if (!context) return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

void SoundPlayer::Engine::OnContextState(pa_context* c, void* self) {
    auto* e = static_cast<Engine*>(self);
    e->Heard();
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        if (e->sound.IsValid()) e->StartSound();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // No server, or it went away: silence now, and the next sound looks for it again.
        e->Disconnect();
        e->DropSound();
        break;
    default:
        break;
    }
}

void SoundPlayer::Engine::StartSound() {
    const SampleFormat format{PA_SAMPLE_S16LE, uint32_t(sound.sampleRate), uint8_t(sound.channels)};
    if (stream && format.rate == streamFormat.rate && format.channels == streamFormat.channels) {
        // The stream in use takes the new sound: what it still holds of the old one is dropped.
        if (pa_stream_get_state(stream) == PA_STREAM_READY) {
            if (pa_operation* op = pa_stream_flush(stream, nullptr, nullptr)) pa_operation_unref(op);
            WriteMore(true);
        }
        return;
    }
    CloseStream();
    OpenStream(format);
}

void SoundPlayer::Engine::OpenStream(const SampleFormat& format) {
    stream = pa_stream_new(context, "Quarlow", &format, nullptr);
    if (!stream) {
        DropSound();
        return;
    }
    streamFormat = format;
    bufferBytes = pa_usec_to_bytes(kBufferUs, &format);
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(bufferBytes);
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(pa_usec_to_bytes(kRequestUs, &format));
    attr.fragsize = uint32_t(-1);
    pa_stream_set_state_callback(stream, OnStreamState, this);
    pa_stream_set_write_callback(stream, OnWritable, this);
    if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
        CloseStream();
        DropSound();
        return;
    }
    streamOpen = true;
}

void SoundPlayer::Engine::CloseStream() {
    CancelDrain();
    if (!stream) return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
    streamOpen = false;
}

void SoundPlayer::Engine::CancelDrain() {
    Cancel(drain);
    Cancel(trigger);
}

void SoundPlayer::Engine::OnStreamState(pa_stream* s, void* self) {
    auto* e = static_cast<Engine*>(self);
    e->Heard();
    switch (pa_stream_get_state(s)) {
    case PA_STREAM_READY:
        e->WriteMore(false);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        e->CloseStream();
        e->DropSound();
        break;
    default:
        break;
    }
}

void SoundPlayer::Engine::OnWritable(pa_stream*, size_t, void* self) {
    auto* e = static_cast<Engine*>(self);
    e->Heard();
    e->WriteMore(false);
}

void SoundPlayer::Engine::OnStarted(pa_stream*, int success, void* self) {
    auto* e = static_cast<Engine*>(self);
    e->Heard();
    pa_operation_unref(e->trigger);
    e->trigger = nullptr;
    if (!success || !e->awaitingStart) return;
    e->awaitingStart = false;
    e->startDelayUs =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - e->requestedAt).count();
    ++e->started;
}

void SoundPlayer::Engine::OnDrained(pa_stream*, int, void* self) {
    auto* e = static_cast<Engine*>(self);
    e->Heard();
    pa_operation_unref(e->drain);
    e->drain = nullptr;
    // The sound has played out: close the stream, so that the server has nothing of ours to run.
    ++e->finished;
    e->DropSound();
    e->CloseStream();
}

// Sends what the server asks for; `refill` sends a whole buffer at once, for a sound that has
// just replaced another.
void SoundPlayer::Engine::WriteMore(bool refill) {
    if (!stream || pa_stream_get_state(stream) != PA_STREAM_READY || !sound.IsValid() || drain) return;
    size_t room = pa_stream_writable_size(stream);
    if (room == size_t(-1)) return;
    if (refill) room = std::max(room, bufferBytes);
    const size_t frame = pa_frame_size(&streamFormat);
    const size_t n = std::min(room, size_t(sound.pcm.size() - written)) / frame * frame;
    if (n > 0) {
        if (pa_stream_write(stream, sound.pcm.constData() + written, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            CloseStream();
            DropSound();
            return;
        }
        written += qsizetype(n);
        // Playback starts now, not once the server has buffered its fill; the answer says the
        // server holds the sound's first samples (it handles the stream's messages in order).
        if (awaitingStart && !trigger) trigger = pa_stream_trigger(stream, OnStarted, this);
    }
    if (written == sound.pcm.size()) drain = pa_stream_drain(stream, OnDrained, this);
}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
    if (!engine_) return;
    {
        std::lock_guard lock(engine_->mutex);
        engine_->quit = true;
        engine_->pending.reset();
    }
    pa_mainloop_wakeup(engine_->loop);
    std::unique_lock lock(engine_->doneMutex);
    if (engine_->doneSignal.wait_for(lock, kJoinTimeout, [this] { return engine_->done; })) {
        lock.unlock();
        thread_.join();
    } else {
        // Not expected: the thread never waits on the server. It keeps the engine alive itself.
        lock.unlock();
        thread_.detach();
    }
}

void SoundPlayer::Play(const QByteArray& wavImage) {
    if (!engine_) {
        auto engine = std::make_shared<Engine>();
        engine->loop = pa_mainloop_new();
        if (!engine->loop) return;
        engine_ = std::move(engine);
        thread_ = std::thread([engine = engine_] { engine->Run(); });
    }
    {
        std::lock_guard lock(engine_->mutex);
        engine_->pending = Engine::Request{true, wavImage, Clock::now()};
    }
    pa_mainloop_wakeup(engine_->loop);
}

void SoundPlayer::Stop() {
    if (!engine_) return;
    {
        std::lock_guard lock(engine_->mutex);
        engine_->pending = Engine::Request{false, {}, Clock::now()};
    }
    pa_mainloop_wakeup(engine_->loop);
}

int SoundPlayer::SoundsStarted() const {
    return engine_ ? engine_->started.load() : 0;
}

int SoundPlayer::SoundsFinished() const {
    return engine_ ? engine_->finished.load() : 0;
}

bool SoundPlayer::StreamOpen() const {
    return engine_ && engine_->streamOpen;
}

qint64 SoundPlayer::LastStartDelayUs() const {
    return engine_ ? engine_->startDelayUs.load() : 0;
}
