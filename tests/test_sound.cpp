// Sound through a real PulseAudio server of the test's own: every encoding reaches the output,
// one stream serves a program and is gone once its sound ends, nothing connects before the
// first sound, a frozen server never holds up the caller, a restarted one is found again, and
// the player's "Sound" choice silences a whole deal.
#include "FakeTable.h"
#include "SoundServer.h"
#include "TestMain.h"
#include "board/RaceFlow.h"
#include "platform/QtPlatform.h"
#include "platform/SoundPlayer.h"

#include <QElapsedTimer>
#include <QTest>
#include <dlfcn.h>
#include <future>
#include <pulse/mainloop.h>
#include <thread>

using namespace testsound;

// Widens the gap between the sound thread's look at its requests and the mainloop's preparing,
// which empties the wake-up pipe: a request written in that gap must not be lost.
static std::atomic<bool> widenWakeupGap{false};
extern "C" int pa_mainloop_prepare(pa_mainloop* m, int timeout) {
    static const auto real =
        reinterpret_cast<int (*)(pa_mainloop*, int)>(dlsym(RTLD_NEXT, "pa_mainloop_prepare"));
    if (widenWakeupGap) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return real(m, timeout);
}

namespace {
bool ServerExpected() {
    return qEnvironmentVariableIntValue("QUARLOW_SOUND_SERVER") == 1;
}

// Runs `calls` on a thread of its own and says whether they came back within a watchdog time
// far longer than they need: calls that block on a frozen server never come back at all.
template <typename F> bool ReturnsWhileFrozen(SoundServer& server, F calls) {
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    std::thread([calls, finished]() mutable {
        calls();
        finished->set_value();
    }).detach();
    const bool returned = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    server.Resume(); // lets a call blocked on the server go on, so that the test can end
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        qFatal("sound calls blocked even after the server came back");
    return returned;
}
} // namespace

// Skips the test where no sound server may be used; otherwise starts the test's own server.
#define REQUIRE_SERVER()                                                                                     \
    do {                                                                                                     \
        if (!ServerExpected()) QSKIP("no sound server here (QUARLOW_SOUND_SERVER is not set)");              \
        StartServer();                                                                                       \
        if (QTest::currentTestFailed()) return;                                                              \
    } while (false)

class TestSound : public QObject {
    Q_OBJECT

    std::unique_ptr<SoundServer> server_;

    void StartServer() {
        QVERIFY2(HaveProgram("pulseaudio") && HaveProgram("pactl") && HaveProgram("parec") &&
                     HaveProgram("sox"),
                 "the sound tests need pulseaudio, pulseaudio-utils and sox");
        if (!server_) {
            server_ = std::make_unique<SoundServer>();
            QVERIFY2(server_->Start(), "the private sound server did not start");
        }
    }

private slots:
    void cleanup() {
        // A test that failed midway leaves no frozen server behind.
        if (server_) server_->Resume();
    }

    void everyEncodingReachesTheOutput_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("8-bit") << QStringList{"-b", "8"} << 22050 << 1;
        QTest::newRow("16-bit") << QStringList{"-b", "16"} << 22050 << 1;
        QTest::newRow("24-bit stereo") << QStringList{"-b", "24"} << 44100 << 2;
        QTest::newRow("32-bit") << QStringList{"-b", "32"} << 48000 << 1;
        QTest::newRow("float") << QStringList{"-e", "floating-point", "-b", "32"} << 22050 << 1;
        QTest::newRow("u-law") << QStringList{"-e", "u-law"} << 8000 << 1;
        QTest::newRow("a-law") << QStringList{"-e", "a-law"} << 8000 << 1;
        QTest::newRow("IMA ADPCM") << QStringList{"-e", "ima-adpcm"} << 22050 << 1;
        QTest::newRow("MS ADPCM") << QStringList{"-e", "ms-adpcm"} << 11025 << 2;
    }
    void everyEncodingReachesTheOutput() {
        REQUIRE_SERVER();
        QFETCH(QStringList, options);
        QFETCH(int, rate);
        QFETCH(int, channels);
        const QByteArray clip = SoxClip(options, 0.3, rate, channels);
        QVERIFY(!clip.isEmpty());
        Recorder recorder;
        QVERIFY(recorder.Start());
        QVERIFY2(recorder.Loudest() < 0.01, "the output is not silent before the sound");
        recorder.Mark();
        SoundPlayer player;
        player.Play(clip);
        QTRY_COMPARE_WITH_TIMEOUT(player.SoundsFinished(), 1, 5000);
        QCOMPARE(player.SoundsStarted(), 1);
        // A sine at half scale has an RMS of 0.35; what the output carried is the tone.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Loudest() > 0.2, 8000);
        // Shortly after the sound is over, the server has no stream of ours.
        QTRY_VERIFY_WITH_TIMEOUT(!player.StreamOpen(), 3000);
        QCOMPARE(SinkInputs(), 0);
    }

    // The deal's seven snaps 0.15 s apart, then race cards 0.72 s apart after a pause: each one
    // reaches the output as a burst of its own, heard by a recorder that leaves the output's
    // latency alone. A snap lost to a backlog, or merged into the next, shows as a missing burst.
    void everySnapOfADealIsHeard() {
        REQUIRE_SERVER();
        const QByteArray snap = SoxClip({"-b", "16"}, 0.11);
        QVERIFY(!snap.isEmpty());
        Recorder recorder;
        QVERIFY(recorder.Start());
        SoundPlayer player;
        using namespace std::chrono;
        auto t = steady_clock::now() + seconds(3);
        auto at = [&](steady_clock::time_point when) {
            recorder.ReadUntil(when);
            player.Play(snap);
        };
        for (int i = 0; i < 7; ++i, t += milliseconds(150))
            at(t);
        t += seconds(3); // long enough for the stream to close
        for (int i = 0; i < 3; ++i, t += milliseconds(720))
            at(t);
        recorder.ReadUntil(t + seconds(5)); // the recorder hears it all a few seconds late
        const QList<double> bursts = Recorder::Bursts(recorder.All());
        QString seen;
        for (double b : bursts)
            seen += QString::number(b, 'f', 3) + " ";
        QVERIFY2(bursts.size() == 10, qPrintable("bursts at " + seen));
        // Each burst follows the one before by the time between their sounds. A snap that follows
        // the last within the piece the output mixed after it may reach a monitor a few tens of
        // milliseconds late: the monitor hands that piece on at once.
        const double expected[] = {0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 3.15, 0.72, 0.72};
        for (int i = 0; i < 9; ++i)
            QVERIFY2(std::abs(bursts[i + 1] - bursts[i] - expected[i]) < 0.06,
                     qPrintable("bursts at " + seen));
    }

    // File > Sound off: a whole deal through the flow leaves the output silent; on again, the
    // same deal's snaps are heard there.
    void soundOffLeavesTheOutputSilent() {
        REQUIRE_SERVER();
        QtPlatform platform;
        Platform* previous = InstallPlatform(&platform);
        auto heard = [&](bool on) {
            Recorder recorder;
            if (!recorder.Start()) return -1;
            FakeTable table;
            RaceFlow flow(platform, table);
            flow.SetSound(on);
            // The recording is read while the deal's waits run, as it comes.
            table.onCall = [&](const QString&) { recorder.ReadUntil(std::chrono::steady_clock::now()); };
            flow.DealRace();
            recorder.ReadUntil(std::chrono::steady_clock::now() + std::chrono::seconds(4));
            return int(Recorder::Bursts(recorder.All()).size());
        };
        const int silent = heard(false), loud = heard(true);
        InstallPlatform(previous);
        QCOMPARE(silent, 0);
        QVERIFY2(loud >= 5, qPrintable(QString::number(loud))); // the deal's seven snaps
    }

    void nothingConnectsBeforeTheFirstSound() {
        REQUIRE_SERVER();
        auto ours = [] { return Run("pactl", {"list", "clients"}).count("application.name = \"Quarlow\""); };
        QtPlatform platform;
        QTest::qWait(300);
        QCOMPARE(ours(), 0);
        platform.PlaySound(SoxClip({"-b", "16"}, 0.1));
        QTRY_COMPARE_WITH_TIMEOUT(ours(), 1, 5000);
    }

    void oneStreamServesAProgramAndANewSoundCutsOffTheOld() {
        REQUIRE_SERVER();
        SoundPlayer player;
        player.Play(SoxClip({"-b", "16"}, 3.0));
        QTRY_COMPARE_WITH_TIMEOUT(player.SoundsStarted(), 1, 5000);
        const QByteArray before = Run("pactl", {"list", "short", "sink-inputs"});
        QCOMPARE(before.count('\n'), 1);
        player.Play(SoxClip({"-b", "16"}, 0.6));
        QTRY_COMPARE_WITH_TIMEOUT(player.SoundsStarted(), 2, 5000);
        // The same stream plays the new sound: same sink input, and no second one.
        QCOMPARE(Run("pactl", {"list", "short", "sink-inputs"}), before);
        // Only the short sound plays out; the long one, cut off, never finishes. The stream goes
        // shortly after.
        QTRY_COMPARE_WITH_TIMEOUT(player.SoundsFinished(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(SinkInputs(), 0, 3000);
        QTest::qWait(500);
        QCOMPARE(player.SoundsFinished(), 1);

        // Stopping ends a sound and its stream as well.
        player.Play(SoxClip({"-b", "16"}, 3.0));
        QTRY_COMPARE_WITH_TIMEOUT(player.SoundsStarted(), 3, 5000);
        player.Stop();
        QTRY_COMPARE_WITH_TIMEOUT(SinkInputs(), 0, 5000);
        QCOMPARE(player.SoundsFinished(), 1);
    }

    void aRestartedServerIsFoundAgain() {
        REQUIRE_SERVER();
        const QByteArray clip = SoxClip({"-b", "16"}, 0.2);
        SoundPlayer player;
        player.Play(clip);
        QTRY_COMPARE_WITH_TIMEOUT(player.SoundsFinished(), 1, 5000);
        server_->Stop();
        player.Play(clip); // no server: silence
        QTest::qWait(300);
        QCOMPARE(player.SoundsStarted(), 1);
        QVERIFY(server_->Start());
        Recorder recorder;
        QVERIFY(recorder.Start());
        player.Play(clip);
        QTRY_COMPARE_WITH_TIMEOUT(player.SoundsFinished(), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Loudest() > 0.2, 8000);
    }

    void aFrozenServerNeverHoldsUpTheCaller() {
        REQUIRE_SERVER();
        const QByteArray longClip = SoxClip({"-b", "16"}, 3.0), clip = SoxClip({"-b", "16"}, 0.2);
        // Frozen in the middle of a sound, then more sounds, a stop, and the end of the player.
        auto player = std::make_unique<SoundPlayer>();
        player->Play(longClip);
        QTRY_COMPARE_WITH_TIMEOUT(player->SoundsStarted(), 1, 5000);
        server_->Freeze();
        QVERIFY(ReturnsWhileFrozen(*server_, [&] {
            for (int i = 0; i < 20; ++i)
                player->Play(i % 2 ? clip : longClip);
            player->Stop();
            player->Play(clip);
            player.reset();
        }));
        QVERIFY(ReturnsWhileFrozen(*server_, [&] {
            server_->Freeze();
            SoundPlayer player; // its first connection meets a frozen server
            player.Play(clip);
            QThread::msleep(100);
            player.Play(clip);
            player.Stop();
        }));
        // Once the server runs again, sounds play again.
        SoundPlayer again;
        again.Play(clip);
        QTRY_COMPARE_WITH_TIMEOUT(again.SoundsFinished(), 1, 5000);
    }

    // A request that comes while the sound thread is between its look at the requests and its
    // wait is still seen: the end of the player does not wait out a timeout.
    void noRequestIsLostToTheWakeupGap() {
        QTemporaryDir dir;
        const QByteArray old = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:" + dir.filePath("nothing-here").toLocal8Bit());
        widenWakeupGap = true;
        const QByteArray clip = SoxClip({"-b", "16"}, 0.1);
        qint64 slowest = 0;
        for (int i = 0; i < 5; ++i) {
            auto player = std::make_unique<SoundPlayer>();
            player->Play(clip);
            QThread::msleep(20); // the thread has taken the sound and sits in the widened gap
            QElapsedTimer t;
            t.start();
            player.reset();
            slowest = std::max(slowest, t.elapsed());
        }
        widenWakeupGap = false;
        qputenv("PULSE_SERVER", old);
        QVERIFY2(slowest < 500, qPrintable(QString("the player took %1 ms to end").arg(slowest)));
    }

    void silentWithoutAServerOrWithABadImage() {
        // Runs everywhere: a server address where nothing listens.
        QTemporaryDir dir;
        const QByteArray old = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:" + dir.filePath("nothing-here").toLocal8Bit());
        {
            SoundPlayer player;
            player.Play(SoxClip({"-b", "16"}, 0.2));
            player.Play(QByteArray("RIFF"));
            player.Play(SoxClip({"-b", "16"}, 0.2));
            QTest::qWait(500);
            QCOMPARE(player.SoundsStarted(), 0);
            QVERIFY(!player.StreamOpen());
        }
        qputenv("PULSE_SERVER", old);
        if (!ServerExpected()) return;
        REQUIRE_SERVER();
        SoundPlayer player;
        for (const QByteArray& bad : {QByteArray(), QByteArray("RIFF"), QByteArray(100000, '\x7f')})
            player.Play(bad);
        QTest::qWait(300);
        QCOMPARE(player.SoundsStarted(), 0);
        QCOMPARE(SinkInputs(), 0);
    }
};

QUARLOW_TEST_MAIN(TestSound)
#include "test_sound.moc"
