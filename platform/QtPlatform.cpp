#include "platform/QtPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>

QtPlatform::QtPlatform() {
    clock_.start();
    Reseed();
}

double QtPlatform::Clock() {
    return double(clock_.nsecsElapsed()) / 1e9;
}

void QtPlatform::WaitForEvents(double seconds) {
    // The kernel may end a sleep late by a thousandth of its length (10 ms in 10 s). So a long
    // wait stops short by more than that and returns; the caller's next, shorter wait has a
    // slack too small to matter. Each wait sleeps, none spins.
    const double shortBy = seconds / 500.0 + 0.001;
    const int ms = int((seconds - shortBy) * 1000.0);
    if (ms < 1) {
        // Less than a timer tick left: handle what is pending, then sleep out the fraction.
        QCoreApplication::processEvents();
        QThread::usleep(static_cast<unsigned long>(std::max(0.0, seconds) * 1e6));
        return;
    }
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

bool QtPlatform::ReadFile(const QString& path, QByteArray& out) {
    out.clear();
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxGameFileBytes) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    out = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.clear();
        return false;
    }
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
