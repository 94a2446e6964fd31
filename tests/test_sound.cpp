// Sound through a real audio device: a clip is played whole, a new sound replaces the one
// playing, and without a sound server the same calls are silent.
#include "platform/SoundPlayer.h"
#include "platform/WavDecoder.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {
// A mono 16-bit sine tone as a complete WAV image.
QByteArray Tone(double seconds, double hz, int rate = 22050) {
    const int frames = int(seconds * rate);
    QByteArray pcm(frames * 2, '\0');
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * hz * i / rate)), pcm.data() + 2 * i);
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

bool ServerExpected() {
    return qEnvironmentVariableIntValue("QUARLOW_SOUND_SERVER") == 1;
}
bool HaveDevice() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (ServerExpected())
            QVERIFY2(HaveDevice(), "the test command started a sound server, but Qt sees no device");
    }

    void aClipIsPlayedWhole() {
        if (!HaveDevice()) QSKIP("no sound server here; the silent path is tested below");
        SoundPlayer player;
        const QByteArray clip = Tone(0.4, 440);
        player.Play(clip);
        QCOMPARE(player.StartedUs(), DecodeWave(clip).DurationUs());
        // The device takes the whole clip and then falls idle, with nothing gone wrong.
        QTRY_VERIFY_WITH_TIMEOUT(player.PlayedUs() >= 380000 && player.State() == QAudio::IdleState, 5000);
        QVERIFY(player.PlayedUs() <= 400000 + 50000);
    }

    void aNewSoundReplacesTheOnePlaying() {
        if (!HaveDevice()) QSKIP("no sound server here");
        SoundPlayer player;
        player.Play(Tone(3.0, 300));
        QTest::qWait(150);
        player.Play(Tone(0.2, 600));
        // Once the short clip is under way, the server has one stream: the long one was stopped.
        QTRY_VERIFY_WITH_TIMEOUT(player.PlayedUs() > 0, 3000);
        QProcess pactl;
        pactl.start("pactl", {"list", "short", "sink-inputs"});
        QVERIFY(pactl.waitForFinished(5000));
        QCOMPARE(pactl.readAllStandardOutput().count('\n'), 1);
        // What is played is the short clip alone, not the rest of the long one.
        QTRY_VERIFY_WITH_TIMEOUT(player.PlayedUs() >= 180000 && player.State() == QAudio::IdleState, 5000);
        QTest::qWait(300);
        QVERIFY(player.PlayedUs() < 400000);
    }

    void silentWithoutADeviceOrWithABadImage() {
        SoundPlayer player;
        for (const QByteArray& bad :
             {QByteArray(), QByteArray("RIFF"), QByteArray(100000, '\x7f'), Tone(0.3, 440).left(44)}) {
            player.Play(bad);
            QCOMPARE(player.State(), QAudio::StoppedState);
            QCOMPARE(player.StartedUs(), qint64(0));
        }
        if (HaveDevice()) return;
        player.Play(Tone(0.3, 440));
        QCOMPARE(player.State(), QAudio::StoppedState);
        QCOMPARE(player.PlayedUs(), qint64(0));
    }
};

QTEST_MAIN(TestSound)
#include "test_sound.moc"
