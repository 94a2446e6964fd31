#include "platform/QtPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QtPlatform::QtPlatform() {
    clock_.start();
    Reseed();
}

double QtPlatform::Clock() {
    return double(clock_.nsecsElapsed()) / 1e9;
}

void QtPlatform::WaitForEvents(double seconds) {
    // The kernel may end a sleep late by a thousandth of its length (10 ms in 10 s). So the
    // timer is set that much short of the end, rounded up to the next whole millisecond: a
    // pause of a race (a third of a second) ends in one sleep, less than a millisecond late,
    // and a long one returns near its end for the caller's next, shorter wait. Each wait
    // sleeps, none spins.
    if (seconds < 0.001) {
        // Less than a timer tick left: handle what is pending, then sleep out the fraction.
        QCoreApplication::processEvents();
        QThread::usleep(static_cast<unsigned long>(std::max(0.0, seconds) * 1e6));
        return;
    }
    const int ms = int(std::ceil((seconds - seconds / 1000.0) * 1000.0));
    // Sleeps in the event loop until the timer fires, handling every event that arrives
    // meanwhile; a precise timer never fires early.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

float QtPlatform::Random() {
    // The top 24 bits of the generator, scaled into [0, 1): exactly representable as float.
    return float(random_() >> 8) * (1.0f / 16777216.0f);
}

void QtPlatform::SetSeed(std::uint32_t seed) {
    seeded_ = true;
    random_.seed(seed);
}

void QtPlatform::Reseed() {
    // A seeded game goes on with its one sequence, so the same choices meet the same cards.
    if (seeded_) return;
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto sinceMidnight = duration_cast<nanoseconds>(now % hours(24)).count();
    random_.seed(std::uint32_t(sinceMidnight ^ (sinceMidnight >> 32)));
}

void QtPlatform::PlaySound(const QByteArray& wavImage) {
    sound_.Play(wavImage);
}

void QtPlatform::StopSound() {
    sound_.Stop();
}

QString QtPlatform::ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

bool QtPlatform::ReadFile(const QString& path, QByteArray& out, qint64 maxBytes) {
    out.clear();
    // Opened without blocking and then judged by what was opened, not by the name: a FIFO or a
    // device put in a file's place, even between a check and the open, cannot hold the window
    // thread in open() where no signal would end it.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) return false;
    // A regular file never blocks, but some file systems answer "try again" to a non-blocking
    // reader; from here on reads wait as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
    // The reported size is only a hint (files in /proc report 0, and some never end): read
    // until the end or until past the limit, whichever comes first. A file of the size it
    // reports reads in one call, and one more that finds its end; one that reports 0 is read
    // in chunks.
    constexpr qint64 kChunk = 64 * 1024;
    const qint64 reported = st.st_size;
    QByteArray bytes;
    qint64 got = 0;
    for (;;) {
        if (got > maxBytes) return false;
        const qint64 want = reported > 0 && got <= reported ? reported + 1 - got : kChunk;
        if (got + want > bytes.size())
            bytes.resize(
                qsizetype(std::max(got + want, std::min<qint64>(2 * bytes.size(), maxBytes + kChunk))));
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(want));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    if (bytes.capacity() - got >= kChunk) bytes.squeeze();
    out = std::move(bytes);
    return true;
}

void QtPlatform::MessageBox(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quarlow"), text, QMessageBox::Ok, owner);
    box.exec();
}

bool QtPlatform::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

double QtPlatform::DesktopDpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return 96.0;
    // Qt scales the whole program by the desktop's density (Xft.dpi on X11, the output scale
    // on Wayland) and then reports 96 logical pixels per inch everywhere; the density the
    // desktop is set to is the logical one times that scale. A scale asked of Qt alone
    // (QT_SCALE_FACTOR) multiplies in too, and is no setting of the desktop's.
    double dpi = s->logicalDotsPerInchX() * s->devicePixelRatio();
    bool ok = false;
    const double own = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (ok && own > 0) dpi /= own;
    return dpi;
}

FrameMetrics QtPlatform::Frames() {
    return {19, 15, 19};
}
