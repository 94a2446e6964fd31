#include "platform/WavDecoder.h"

#include <sndfile.h>

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {
// libsndfile reads the image through these, straight from memory.
struct Reader {
    const QByteArray& image;
    sf_count_t at = 0;
};

sf_count_t Length(void* user) {
    return static_cast<Reader*>(user)->image.size();
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* r = static_cast<Reader*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = r->at;
    else if (whence == SEEK_END)
        base = r->image.size();
    else if (whence != SEEK_SET)
        return -1;
    // Past the end is allowed, as in a file; reads there find nothing.
    if (offset < -base || offset > std::numeric_limits<sf_count_t>::max() - base) return -1;
    r->at = base + offset;
    return r->at;
}

sf_count_t Read(void* dest, sf_count_t count, void* user) {
    auto* r = static_cast<Reader*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(r->image.size() - r->at, 0, std::max<sf_count_t>(count, 0));
    if (n == 0) return 0;
    memcpy(dest, r->image.constData() + r->at, size_t(n));
    r->at += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<Reader*>(user)->at;
}

bool IsRiffWave(const QByteArray& image) {
    return image.size() >= 12 && memcmp(image.constData(), "RIFF", 4) == 0 &&
           memcmp(image.constData() + 8, "WAVE", 4) == 0;
}

qint16 ToInt16(float x) {
    if (!(x == x)) return 0; // NaN in a float file
    return qint16(std::lrint(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}
} // namespace

DecodedWave DecodeWave(const QByteArray& image) {
    DecodedWave out;
    // Only WAV images: libsndfile would read many other formats, which the game never ships.
    if (!IsRiffWave(image)) return out;

    Reader reader{image};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) return out;
    const int type = info.format & SF_FORMAT_TYPEMASK;
    if ((type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX) || info.channels < 1 ||
        info.channels > kMaxChannels || info.samplerate < kMinSampleRate ||
        info.samplerate > kMaxSampleRate) {
        sf_close(file);
        return out;
    }

    // Samples come out as floats scaled to [-1, 1] whatever the encoding, then to 16 bits. The
    // declared length is not trusted: reading stops at what the image holds or at the limit.
    const int channels = info.channels;
    const qint64 maxFrames = kMaxSamples / channels;
    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(size_t(kChunkFrames * channels));
    QByteArray pcm;
    qint64 frames = 0;
    bool tooLong = false;
    for (;;) {
        const sf_count_t got = sf_readf_float(file, chunk.data(), kChunkFrames);
        if (got <= 0) break;
        if (frames + got > maxFrames) {
            tooLong = true;
            break;
        }
        pcm.resize((frames + got) * channels * 2);
        char* dest = pcm.data() + frames * channels * 2;
        for (sf_count_t i = 0; i < got * channels; ++i)
            qToLittleEndian<qint16>(ToInt16(chunk[size_t(i)]), dest + 2 * i);
        frames += got;
    }
    sf_close(file);
    if (tooLong || frames == 0) return out;
    out.sampleRate = info.samplerate;
    out.channels = channels;
    out.pcm = std::move(pcm);
    return out;
}
