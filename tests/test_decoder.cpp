// Reading WAV images: every encoding a WAV file may hold decodes to the tone it carries, and a
// damaged, absurd or foreign image gives no sound, never a crash or a hang.
#include "SoundServer.h"
#include "TestMain.h"
#include "platform/WavDecoder.h"

#include <QTest>
#include <QtEndian>
#include <cmath>
#include <random>

using namespace testsound;

namespace {
// A WAV image: RIFF header, fmt chunk and data chunk with `frames` frames of a constant sample.
QByteArray Wave(int frames, int rate = 22050, int channels = 1, int bits = 16, quint16 tag = 1) {
    // The fmt body is 16 bytes holding the encoding tag, channel count, sample rate, byte rate,
    // block size and bits per sample at offsets 0, 2, 4, 8, 12 and 14.
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(tag, fmt.data());
    qToLittleEndian<quint16>(quint16(channels), fmt.data() + 2);
    qToLittleEndian<quint32>(quint32(rate), fmt.data() + 4);
    // The byte rate is rate times channels times bytes per sample, so the defaults give 22050 * 1
    // * 16 / 8 = 44100.
    qToLittleEndian<quint32>(quint32(rate * channels * bits / 8), fmt.data() + 8);
    qToLittleEndian<quint16>(quint16(channels * bits / 8), fmt.data() + 12);
    qToLittleEndian<quint16>(quint16(bits), fmt.data() + 14);
    // Every byte is 0x11, so the samples are constant. Wave(100) at 16 bits makes a data chunk of
    // 200 bytes, which is the size the "whole" case expects.
    QByteArray data(frames * channels * bits / 8, '\x11');
    // The RIFF length starts as zero and is filled in at the end, once the chunks are appended.
    QByteArray out = "RIFF" + QByteArray(4, '\0') + "WAVE";
    auto chunk = [&](const char* id, const QByteArray& body) {
        out += id;
        QByteArray len(4, '\0');
        qToLittleEndian<quint32>(quint32(body.size()), len.data());
        out += len + body;
    };
    chunk("fmt ", fmt);
    chunk("data", data);
    // The RIFF length leaves out its first 8 bytes, the id and the length field. For Wave(100) the
    // image is 12 + 24 + 8 + 200 = 244 bytes, so the field holds 236.
    qToLittleEndian<quint32>(quint32(out.size() - 8), out.data() + 4);
    return out;
}

// Offset 24 is the 12-byte RIFF header plus the 8-byte fmt chunk header plus 4, which is the
// sample rate field. The byte rate is left as it was.
QByteArray WithRate(QByteArray image, quint32 rate) {
    qToLittleEndian<quint32>(rate, image.data() + 24);
    return image;
}

// Reads the pcm as interleaved 16-bit little-endian samples scaled to [-1, 1), counting every
// channel. Empty pcm gives 0 instead of dividing by zero.
double Rms(const DecodedWave& w) {
    double sum = 0;
    const qsizetype n = w.pcm.size() / 2;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(w.pcm.constData() + 2 * i) / 32768.0;
        sum += v * v;
    }
    return n ? std::sqrt(sum / double(n)) : 0;
}
} // namespace

class TestDecoder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Skipping here skips every test in the class, since each one needs sox clips.
        if (!HaveProgram("sox")) QSKIP("sox makes the clips of these tests; it is missing");
    }

    void everyEncodingDecodesToItsTone_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("8-bit") << QStringList{"-b", "8"} << 22050 << 1;
        QTest::newRow("16-bit") << QStringList{"-b", "16"} << 22050 << 1;
        QTest::newRow("24-bit stereo") << QStringList{"-b", "24"} << 44100 << 2;
        QTest::newRow("32-bit") << QStringList{"-b", "32"} << 48000 << 1;
        QTest::newRow("float") << QStringList{"-e", "floating-point", "-b", "32"} << 22050 << 1;
        QTest::newRow("double") << QStringList{"-e", "floating-point", "-b", "64"} << 22050 << 1;
        QTest::newRow("u-law") << QStringList{"-e", "u-law"} << 8000 << 1;
        QTest::newRow("a-law") << QStringList{"-e", "a-law"} << 8000 << 1;
        QTest::newRow("IMA ADPCM") << QStringList{"-e", "ima-adpcm"} << 22050 << 1;
        QTest::newRow("MS ADPCM stereo") << QStringList{"-e", "ms-adpcm"} << 11025 << 2;
        QTest::newRow("six channels") << QStringList{"-b", "16"} << 48000 << 6;
    }
    void everyEncodingDecodesToItsTone() {
        QFETCH(QStringList, options);
        QFETCH(int, rate);
        QFETCH(int, channels);
        // The clip is asked for 0.5 s, which is why the length check below expects rate / 2
        // frames.
        const QByteArray clip = SoxClip(options, 0.5, rate, channels);
        QVERIFY(!clip.isEmpty());
        const DecodedWave w = DecodeWave(clip);
        QVERIFY(w.IsValid());
        QCOMPARE(w.sampleRate, rate);
        QCOMPARE(w.channels, channels);
        // ADPCM pads its last block; everything else has the exact length.
        QVERIFY2(qAbs(w.Frames() - rate / 2) <= 1024, qPrintable(QString::number(w.Frames())));
        // A sine at half scale: RMS 0.354.
        QVERIFY2(qAbs(Rms(w) - 0.354) < 0.03, qPrintable(QString::number(Rms(w))));

        // Cut anywhere, the image gives what it holds, or nothing.
        for (qsizetype cut :
             {clip.size() - 1, clip.size() * 2 / 3, qsizetype(60), qsizetype(44), qsizetype(20)}) {
            // The cuts include 44 and 20 bytes, which end inside or at the edge of the headers. A
            // cut image may decode to fewer frames or to nothing, but never to more frames or to a
            // different channel count.
            const DecodedWave part = DecodeWave(clip.left(cut));
            QVERIFY(part.Frames() <= w.Frames());
            QVERIFY(!part.IsValid() || part.channels == channels);
        }
    }

    void damagedOrForeignImagesAreSilent() {
        const QByteArray good = Wave(100);
        QByteArray hugeData = good;
        // The data chunk's length field follows its "data" id. Claiming about 2 GiB while only 200
        // bytes are present must still yield just those 200 bytes.
        qToLittleEndian<quint32>(0x7ffffff0u, hugeData.data() + good.indexOf("data") + 4);
        QByteArray zeroChannels = good;
        // Offset 22 is 12 + 8 + 2, the channel count field inside fmt.
        qToLittleEndian<quint16>(0, zeroChannels.data() + 22);
        struct Case {
            const char* name;
            QByteArray image;
            qsizetype pcmBytes; // -1: no sound
        };
        // For "trimmed end", 200 − 7 = 193 data bytes remain, which is 96 whole 2-byte frames, so
        // 192 bytes. For "stereo 8-bit", 10 frames × 2 channels is 20 one-byte samples, and at 16
        // bits out they give 40 bytes.
        const Case cases[] = {
            {"whole", good, 200},
            {"trimmed end", good.left(good.size() - 7), 192}, // whole frames of what is left
            {"data length past the end", hugeData, 200},
            {"stereo 8-bit", Wave(10, 44100, 2, 8), 40},
            {"empty", QByteArray(), -1},
            {"header only", good.left(12), -1},
            {"cut inside fmt", good.left(30), -1},
            {"not a wave", QByteArray(5000, 'Z'), -1},
            {"zero channels", zeroChannels, -1},
            {"too many channels", Wave(10, 22050, 12), -1},
            {"rate of 1 Hz", WithRate(good, 1), -1},
            {"rate of 100 Hz", WithRate(good, 100), -1},
            {"rate of 1 MHz", WithRate(good, 1000000), -1},
            {"rate of 4 GHz", WithRate(good, 0xfffffff0u), -1},
            {"unknown encoding", Wave(10, 22050, 1, 16, 0x1234), -1},
            {"no samples", Wave(0), -1},
            {"AIFF", SoxClip({"-t", "aiff"}, 0.1), -1},
        };
        for (const Case& c : cases) {
            const DecodedWave w = DecodeWave(c.image);
            if (c.pcmBytes < 0) {
                QVERIFY2(!w.IsValid(), c.name);
                QCOMPARE(w.DurationUs(), qint64(0));
            } else {
                QVERIFY2(w.IsValid(), c.name);
                QCOMPARE(w.pcm.size(), c.pcmBytes);
            }
        }
        // 22050 frames at 22050 Hz last exactly one second, 1000000 µs.
        QCOMPARE(DecodeWave(Wave(22050)).DurationUs(), qint64(1000000));
    }

    void tooLongASoundIsRefused() {
        // Declared and present: more samples than a sound may have.
        const QByteArray huge = Wave(int(kMaxSamples / 2 + 1), 48000, 2, 8);
        QVERIFY(!DecodeWave(huge).IsValid());
        QVERIFY(DecodeWave(Wave(int(kMaxSamples / 2), 48000, 2, 8)).IsValid());
    }

    void scrambledImagesNeverCrash() {
        // Bytes changed at random in clips of every encoding: whatever comes out stays in bounds.
        std::mt19937 random(7);
        for (const QStringList& options :
             {QStringList{"-b", "16"}, QStringList{"-e", "ima-adpcm"}, QStringList{"-e", "ms-adpcm"},
              QStringList{"-e", "floating-point"}, QStringList{"-e", "u-law"}}) {
            const QByteArray clip = SoxClip(options, 0.05);
            QVERIFY(!clip.isEmpty());
            for (int round = 0; round < 300; ++round) {
                QByteArray image = clip;
                // Each round changes between 1 and 8 bytes.
                const int changes = 1 + int(random() % 8);
                for (int i = 0; i < changes; ++i) {
                    // Mostly the headers, where the lengths and formats are.
                    const qsizetype at = random() % 4 ? random() % 100 : random() % image.size();
                    image[at] = char(random());
                }
                // Up to 63 bytes are also cut off the end, so changed lengths meet a shorter
                // image.
                const DecodedWave w = DecodeWave(image.left(image.size() - qsizetype(random() % 64)));
                // Refusing the image is an acceptable result. Only what is accepted must respect
                // the rate, channel and sample limits.
                if (!w.IsValid()) continue;
                QVERIFY(w.sampleRate >= kMinSampleRate && w.sampleRate <= kMaxSampleRate);
                QVERIFY(w.channels >= 1 && w.channels <= kMaxChannels);
                QVERIFY(w.Frames() * w.channels <= kMaxSamples);
            }
        }
    }
};

QUARLOW_TEST_MAIN(TestDecoder)
#include "test_decoder.moc"
