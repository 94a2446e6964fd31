#include "platform/WavDecoder.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {
quint32 U32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 U16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;
} // namespace

DecodedWave DecodeWave(const QByteArray& image) {
    DecodedWave out;
    const qsizetype size = image.size();
    const char* d = image.constData();
    if (size < 12 || memcmp(d, "RIFF", 4) != 0 || memcmp(d + 8, "WAVE", 4) != 0) return out;

    bool haveFormat = false;
    quint16 tag = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0;
    qsizetype dataAt = -1, dataLen = 0;

    qsizetype at = 12;
    while (at + 8 <= size) {
        const char* id = d + at;
        // The declared length may run past the end of a truncated or trimmed image.
        const qsizetype declared = U32(d + at + 4);
        const qsizetype body = at + 8;
        const qsizetype len = std::min<qsizetype>(declared, size - body);
        if (memcmp(id, "fmt ", 4) == 0 && len >= 16) {
            tag = U16(d + body);
            channels = U16(d + body + 2);
            rate = U32(d + body + 4);
            blockAlign = U16(d + body + 12);
            bits = U16(d + body + 14);
            if (tag == kFormatExtensible && len >= 26) tag = U16(d + body + 24);
            haveFormat = true;
        } else if (memcmp(id, "data", 4) == 0 && dataAt < 0) {
            dataAt = body;
            dataLen = len;
        }
        if (declared > size - body) break;
        at = body + declared + (declared & 1); // chunks are padded to even lengths
    }
    if (!haveFormat || dataAt < 0 || channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return out;

    QAudioFormat::SampleFormat sf = QAudioFormat::Unknown;
    if (tag == kFormatPcm && bits == 8)
        sf = QAudioFormat::UInt8;
    else if (tag == kFormatPcm && bits == 16)
        sf = QAudioFormat::Int16;
    else if (tag == kFormatPcm && bits == 32)
        sf = QAudioFormat::Int32;
    else if (tag == kFormatFloat && bits == 32)
        sf = QAudioFormat::Float;
    if (sf == QAudioFormat::Unknown) return out;

    const int frameBytes = channels * (bits / 8);
    if (blockAlign != 0 && blockAlign != frameBytes) return out;
    const qsizetype frames = dataLen / frameBytes;
    if (frames == 0) return out;

    out.format.setSampleRate(int(rate));
    out.format.setChannelCount(channels);
    out.format.setSampleFormat(sf);
    out.pcm = image.mid(dataAt, frames * frameBytes);
    return out;
}
