#pragma once
// Helpers for sound tests: WAV clips made by sox in any encoding, and a PulseAudio server of the
// test's own with a silent output named nullsink, which a test may stop, freeze and restart.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cmath>
#include <csignal>

namespace testsound {

inline bool HaveProgram(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// A sine tone of `seconds` as a WAV image, written by sox with the given output options, e.g.
// {"-e", "u-law"}; empty when sox fails.
inline QByteArray SoxClip(const QStringList& options, double seconds = 0.3, int rate = 22050,
                          int channels = 1) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.wav"));
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              QStringList{"-n", "-r", QString::number(rate), "-c", QString::number(channels)} + options +
                  QStringList{path, "synth", QString::number(seconds), "sine", "440", "vol", "0.5"});
    if (!sox.waitForFinished(10000) || sox.exitCode() != 0) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a command to its end (10 s at most) and returns what it printed.
inline QByteArray Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
    }
    return p.readAllStandardOutput();
}

inline int SinkInputs() {
    return int(Run(QStringLiteral("pactl"), {"list", "short", "sink-inputs"}).count('\n'));
}

// A private sound server; PULSE_SERVER points at it while it lives.
class SoundServer {
public:
    SoundServer() {
        QDir(dir_.path()).mkpath(QStringLiteral("xdg"));
        QFile::setPermissions(dir_.filePath(QStringLiteral("xdg")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        old_ = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:" + Socket().toLocal8Bit());
    }
    ~SoundServer() {
        Stop();
        qputenv("PULSE_SERVER", old_);
    }

    QString Socket() const { return dir_.filePath(QStringLiteral("xdg/pulse/native")); }

    bool Start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir_.path());
        env.insert("XDG_RUNTIME_DIR", dir_.filePath(QStringLiteral("xdg")));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("pulseaudio"),
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                        "--load=module-null-sink sink_name=nullsink", "--load=module-native-protocol-unix"});
        if (!process_.waitForStarted(5000)) return false;
        // Ready once it answers.
        for (int i = 0; i < 100; ++i) {
            if (QFile::exists(Socket()) && Run(QStringLiteral("pactl"), {"info"}).contains("Server Name"))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        Resume();
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // Freezes the server: it keeps its socket and its clients but answers nothing.
    void Freeze() {
        ::kill(pid_t(process_.processId()), SIGSTOP);
        frozen_ = true;
    }
    void Resume() {
        if (frozen_) ::kill(pid_t(process_.processId()), SIGCONT);
        frozen_ = false;
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QByteArray old_;
    bool frozen_ = false;
};

// Records the silent output's monitor while it lives; Rms() measures what came in so far.
class Recorder {
public:
    bool Start() {
        p_.start(QStringLiteral("parec"), {"-d", "nullsink.monitor", "--raw", "--format=s16le",
                                           "--rate=22050", "--channels=1", "--latency-msec=20"});
        if (!p_.waitForStarted(5000)) return false;
        for (int i = 0; i < 100; ++i) {
            if (Run(QStringLiteral("pactl"), {"list", "short", "source-outputs"}).count('\n') > 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    ~Recorder() {
        p_.kill();
        p_.waitForFinished();
    }
    // The root mean square of everything recorded since the last call, 0..1.
    double Rms() {
        p_.waitForReadyRead(200);
        const QByteArray data = p_.readAllStandardOutput();
        const qsizetype n = data.size() / 2;
        if (n == 0) return 0;
        double sum = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const double v = qint16(quint8(data[2 * i]) | (quint8(data[2 * i + 1]) << 8)) / 32768.0;
            sum += v * v;
        }
        return std::sqrt(sum / double(n));
    }

private:
    QProcess p_;
};

} // namespace testsound
