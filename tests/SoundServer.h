#pragma once
// Helpers for sound tests: WAV clips made by sox in any encoding, and a PulseAudio server of the
// test's own with a silent output named nullsink, which a test may stop, freeze and restart.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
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

// Records the silent output's monitor while it lives, at the server's default latency: the
// recorder asks nothing of the output, so it hears what a player would. What the output plays
// reaches it whole and in order, but late: up to a few seconds, in blocks.
class Recorder {
public:
    static constexpr int kRate = 22050;
    bool Start() {
        p_.start(QStringLiteral("parec"), {"-d", "nullsink.monitor", "--raw", "--format=s16le",
                                           "--rate=" + QString::number(kRate), "--channels=1"});
        if (!p_.waitForStarted(5000)) return false;
        // Ready once the output's first block has come in, and the block handed on with it has
        // played: what a monitor has handed on cannot be taken back from its recorders when a
        // sound arrives, and an idle output hands on a few tenths of a second at once.
        QElapsedTimer t;
        t.start();
        while (all_.isEmpty() && t.elapsed() < 8000)
            Take();
        ReadUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(600));
        return !all_.isEmpty();
    }
    ~Recorder() {
        p_.kill();
        p_.waitForFinished();
    }
    // Reads what has come in so far; the output reaches the recorder in blocks as the server
    // renders them, so this waits a little for the next one.
    QByteArray Take(int waitMs = 200) {
        p_.waitForReadyRead(waitMs);
        const QByteArray data = p_.readAllStandardOutput();
        all_ += data;
        return data;
    }
    // Where Loudest() begins: everything recorded so far is left out.
    void Mark() {
        Take();
        mark_ = all_.size() / 2;
    }
    // The loudest 50 ms recorded since the mark, as a root mean square; reads what came in.
    double Loudest() {
        Take();
        double most = 0;
        for (qsizetype i = mark_; i + kRate / 20 <= all_.size() / 2; i += kRate / 40)
            most = std::max(most, RmsOf(all_, i, kRate / 20));
        return most;
    }

    // Keeps reading until the steady clock reaches `until`.
    void ReadUntil(std::chrono::steady_clock::time_point until) {
        using namespace std::chrono;
        for (auto now = steady_clock::now(); now < until; now = steady_clock::now())
            Take(int(std::max<qint64>(1, duration_cast<milliseconds>(until - now).count())));
    }
    const QByteArray& All() const { return all_; }

    static double RmsOf(const QByteArray& data, qsizetype from, qsizetype frames) {
        const qsizetype n = frames < 0 ? data.size() / 2 - from : std::min(frames, data.size() / 2 - from);
        if (n <= 0) return 0;
        double sum = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            const double v = qint16(quint8(data[2 * i]) | (quint8(data[2 * i + 1]) << 8)) / 32768.0;
            sum += v * v;
        }
        return std::sqrt(sum / double(n));
    }

    // The start of every burst of sound, in seconds from the recording's start: a burst is a run
    // of 5 ms windows above `level`, and bursts are apart by at least `gapMs` of windows below it.
    static QList<double> Bursts(const QByteArray& data, double level = 0.02, int gapMs = 20) {
        const qsizetype window = kRate / 200;
        QList<double> starts;
        int quiet = gapMs; // the recording begins in silence
        for (qsizetype i = 0; i + window <= data.size() / 2; i += window) {
            if (RmsOf(data, i, window) > level) {
                if (quiet * 5 >= gapMs) starts.append(double(i) / kRate);
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        return starts;
    }

private:
    QProcess p_;
    QByteArray all_;
    qsizetype mark_ = 0;
};

} // namespace testsound
