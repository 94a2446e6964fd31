#include "platform/SoundPlayer.h"

#include "platform/WavDecoder.h"

#include <pthread.h>
#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// Every sound goes out as signed 16-bit samples; only the rate and the channels vary.
using SampleFormat = pa_sample_spec;

// The stream asks the output for a latency that suits short effects, so that a sound placed
// where the output reads next is heard at once. Where the server can take back what it has
// mixed (PulseAudio itself), a sound goes where the output plays now, which saves even that.
//
// One output cannot honour the request at once: PulseAudio's null sink mixes up to 2 s ahead
// while no client asks for less, and keeps that backlog when one does, so a sound would wait
// behind up to 2 s of silence. A stream that finds such a backlog is opened again without a
// request; the output can then take back all it mixed ahead, and each sound is written where
// the output plays now.
constexpr pa_usec_t kLatencyUs = 40000;
constexpr pa_usec_t kRequestUs = 10000;
// More than this behind what was asked is a backlog the output will not take back.
constexpr pa_usec_t kBacklogUs = 200000;

// What an output may take to begin a sound after it was placed.
constexpr pa_usec_t kEndMarginUs = 50000;
// The stream stays open this long after a sound has played, for the next sound of a burst (a
// deal, a race); then it closes, so that an idle game keeps nothing on the server.
constexpr pa_usec_t kLingerUs = 1500000;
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
    // Sounds played out uncut, and when the one on the stream ends (0: none). A sound is counted
    // once its end has passed, by whoever looks first, so that no wake-up is spent on it.
    mutable std::mutex playedMutex;
    int finished = 0;
    Clock::time_point playEnd{};
    std::atomic<bool> streamOpen{false};
    std::atomic<qint64> startDelayUs{0};
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;

    // The sound thread's own.
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    SampleFormat streamFormat{};
    pa_operation* timing = nullptr;     // asks where the output plays, to place the sound there
    pa_time_event* timer = nullptr;     // the end of the linger after the last sound
    pa_operation* serverInfo = nullptr; // asks which server this is
    bool takesBack = false;             // the server takes back what it mixed ahead (PulseAudio)
    bool lowLatency = false;            // the open stream asked for kLatencyUs
    bool placedAny = false;             // a sound has been placed on the open stream
    int64_t queuedEnd = 0;              // where what was written for the last sound ends
    DecodedWave sound;                  // the sound still to be placed; invalid when none is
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
    void OpenStream(const SampleFormat& format, bool askLowLatency);
    void CloseStream();
    void AskWhereTheOutputPlays();
    void PlaceSound();
    void SetTimer(pa_usec_t fromNowUs);
    // Counts the sound on the stream if its end has passed, and forgets it: a new sound cuts it,
    // or the stream closes.
    void EndPlaying();
    int Finished() const {
        std::lock_guard lock(playedMutex);
        return finished + (playEnd != Clock::time_point{} && Clock::now() >= playEnd ? 1 : 0);
    }
    void CancelTimer();
    static void Cancel(pa_operation*& op) {
        if (!op) return;
        pa_operation_cancel(op);
        pa_operation_unref(op);
        op = nullptr;
    }
    void DropSound() {
        sound = {};
        awaitingStart = false;
    }

    static void OnContextState(pa_context* c, void* self);
    static void OnServerInfo(pa_context* c, const pa_server_info* info, void* self);
    static void OnStreamState(pa_stream* s, void* self);
    static void OnTiming(pa_stream* s, int success, void* self);
    static void OnTimer(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* self);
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
    sound = std::move(wave);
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
    Cancel(serverInfo);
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
        // The answer comes before a stream opened now is ready.
        if (!e->serverInfo) e->serverInfo = pa_context_get_server_info(c, OnServerInfo, e);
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

void SoundPlayer::Engine::OnServerInfo(pa_context*, const pa_server_info* info, void* self) {
    auto* e = static_cast<Engine*>(self);
    e->Heard();
    if (e->serverInfo) pa_operation_unref(e->serverInfo);
    e->serverInfo = nullptr;
    // PipeWire's PulseAudio service never takes back what it has read from a stream; data
    // written behind that is lost, so there a sound goes where the server reads next.
    e->takesBack = info && info->server_name && !strstr(info->server_name, "PipeWire");
}

void SoundPlayer::Engine::StartSound() {
    const SampleFormat format{PA_SAMPLE_S16LE, uint32_t(sound.sampleRate), uint8_t(sound.channels)};
    if (stream && format.rate == streamFormat.rate && format.channels == streamFormat.channels) {
        // The stream in use takes the new sound, once it is known where the output plays.
        if (pa_stream_get_state(stream) == PA_STREAM_READY) AskWhereTheOutputPlays();
        return;
    }
    CloseStream();
    OpenStream(format, true);
}

void SoundPlayer::Engine::OpenStream(const SampleFormat& format, bool askLowLatency) {
    stream = pa_stream_new(context, "Quarlow", &format, nullptr);
    if (!stream) {
        DropSound();
        return;
    }
    streamFormat = format;
    queuedEnd = 0;
    lowLatency = askLowLatency;
    placedAny = false;
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = askLowLatency ? uint32_t(pa_usec_to_bytes(kLatencyUs, &format)) : uint32_t(-1);
    // No prebuffering: the stream never stops for want of data, so the output's read position
    // moves on in silence between sounds, and a sound written where the output plays is heard.
    attr.prebuf = 0;
    attr.minreq = askLowLatency ? uint32_t(pa_usec_to_bytes(kRequestUs, &format)) : uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    const pa_stream_flags_t flags = askLowLatency ? PA_STREAM_ADJUST_LATENCY : PA_STREAM_NOFLAGS;
    pa_stream_set_state_callback(stream, OnStreamState, this);
    if (pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
        CloseStream();
        DropSound();
        return;
    }
    streamOpen = true;
}

void SoundPlayer::Engine::CloseStream() {
    Cancel(timing);
    CancelTimer();
    EndPlaying();
    if (!stream) return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
    streamOpen = false;
}

void SoundPlayer::Engine::OnStreamState(pa_stream* s, void* self) {
    auto* e = static_cast<Engine*>(self);
    e->Heard();
    switch (pa_stream_get_state(s)) {
    case PA_STREAM_READY:
        if (e->sound.IsValid()) e->AskWhereTheOutputPlays();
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

void SoundPlayer::Engine::AskWhereTheOutputPlays() {
    // A question already on its way serves the newest sound as well.
    if (timing) return;
    timing = pa_stream_update_timing_info(stream, OnTiming, this);
    if (!timing) {
        CloseStream();
        DropSound();
    }
}

void SoundPlayer::Engine::OnTiming(pa_stream*, int success, void* self) {
    auto* e = static_cast<Engine*>(self);
    e->Heard();
    pa_operation_unref(e->timing);
    e->timing = nullptr;
    if (!success) {
        e->CloseStream();
        e->DropSound();
        return;
    }
    e->PlaceSound();
}

// Writes the sound where the output plays now, or as near to it as the server can take: the
// output has read our stream ahead of that (by as much as it mixes ahead), and writing behind
// its read position makes PulseAudio take back what it mixed, so the sound is heard at once and
// whatever was to follow is dropped.
void SoundPlayer::Engine::PlaceSound() {
    const pa_timing_info* info = pa_stream_get_timing_info(stream);
    if (!sound.IsValid() || !info || info->read_index_corrupt) return;
    if (lowLatency && !placedAny && takesBack && info->sink_usec > kBacklogUs) {
        // The output kept a backlog the request did not shorten: ask nothing of it instead.
        const SampleFormat format = streamFormat;
        CloseStream();
        OpenStream(format, false);
        return;
    }
    const SampleFormat& f = streamFormat;
    const int64_t frame = int64_t(pa_frame_size(&f));
    pa_usec_t back = takesBack ? info->sink_usec : 0;
    if (lowLatency) back = std::min(back, kLatencyUs);
    int64_t at = info->read_index - int64_t(pa_usec_to_bytes(back, &f));
    at = std::max<int64_t>(at / frame * frame, 0);
    // What is left of an earlier sound beyond the new one's end is overwritten with silence.
    // Not a flush: that has the output take back and mix again once more, and what a monitor
    // of the output was handed in between cannot be taken back for the new sound.
    const QByteArray* data = &sound.pcm;
    QByteArray padded;
    if (queuedEnd > at + sound.pcm.size()) {
        padded = sound.pcm + QByteArray(qsizetype(queuedEnd - at - sound.pcm.size()), '\0');
        data = &padded;
    }
    if (pa_stream_write(stream, data->constData(), size_t(data->size()), nullptr, at, PA_SEEK_ABSOLUTE) < 0) {
        CloseStream();
        DropSound();
        return;
    }
    queuedEnd = at + data->size();
    placedAny = true;
    // Handed to the server: it takes the stream's messages in order, so no answer is awaited.
    if (awaitingStart) {
        awaitingStart = false;
        startDelayUs =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - requestedAt).count();
        ++started;
    }
    const pa_usec_t playsUs = pa_usec_t(sound.DurationUs()) + kEndMarginUs;
    EndPlaying(); // the sound before, if any, ended or is cut now
    {
        std::lock_guard lock(playedMutex);
        playEnd = Clock::now() + std::chrono::microseconds(playsUs);
    }
    // One wake-up per burst of sounds: the stream closes a linger after the last one ends.
    SetTimer(playsUs + kLingerUs);
    sound = {};
}

void SoundPlayer::Engine::EndPlaying() {
    std::lock_guard lock(playedMutex);
    if (playEnd != Clock::time_point{} && Clock::now() >= playEnd) ++finished;
    playEnd = {};
}

void SoundPlayer::Engine::SetTimer(pa_usec_t fromNowUs) {
    CancelTimer();
    timer = pa_context_rttime_new(context, pa_rtclock_now() + fromNowUs, OnTimer, this);
}

void SoundPlayer::Engine::CancelTimer() {
    if (!timer) return;
    pa_mainloop_get_api(loop)->time_free(timer);
    timer = nullptr;
}

// The server reports a sound's end as soon as the output has mixed it, which may be long before
// it is heard, and closing the stream then would take back what is still to play. So a sound
// counts as played once its length has passed, and the stream closes a linger after that.
void SoundPlayer::Engine::OnTimer(pa_mainloop_api* api, pa_time_event* event, const struct timeval*,
                                  void* self) {
    auto* e = static_cast<Engine*>(self);
    api->time_free(event);
    e->timer = nullptr;
    e->CloseStream();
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
    return engine_ ? engine_->Finished() : 0;
}

bool SoundPlayer::StreamOpen() const {
    return engine_ && engine_->streamOpen;
}

qint64 SoundPlayer::LastStartDelayUs() const {
    return engine_ ? engine_->startDelayUs.load() : 0;
}
