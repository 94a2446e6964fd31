#pragma once
// A platform for tests: a clock that moves only when the game waits, a scripted random
// source, recorded sounds, message boxes and web addresses, and files from a real folder.
#include "core/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <deque>
#include <functional>
#include <random>
#include <vector>

class FakePlatform : public Platform {
public:
    double now = 1000.0;
    // Called on every wait, after events are handled, with the clock already moved on.
    std::function<void()> onWait;
    // Random numbers are taken from `script` first, then from a seeded generator.
    std::deque<float> script;
    std::mt19937 generator{12345};
    int reseeds = 0;
    int draws = 0;
    std::vector<QByteArray> sounds; // every image handed to the sound player
    int soundStops = 0;
    QString folder;
    QStringList messages;
    std::vector<QUrl> urls;
    bool openUrlResult = true;
    double dpiX = 96;

    FakePlatform() { folder = QCoreApplication::applicationDirPath(); }

    double Clock() override { return now; }
    int waits = 0;
    void WaitForEvents(double seconds) override {
        ++waits;
        QCoreApplication::processEvents();
        now += seconds;
        if (onWait) onWait();
    }
    float Random() override {
        ++draws;
        if (!script.empty()) {
            const float r = script.front();
            script.pop_front();
            return r;
        }
        return float(generator() >> 8) * (1.0f / 16777216.0f);
    }
    void Reseed() override { ++reseeds; }
    void PlaySound(const QByteArray& image) override { sounds.push_back(image); }
    void StopSound() override { ++soundStops; }
    QString ProgramFolder() override { return folder; }
    using Platform::ReadFile;
    bool ReadFile(const QString& path, QByteArray& out, qint64 maxBytes) override {
        out.clear();
        QFile f(path);
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() > maxBytes || !f.open(QIODevice::ReadOnly))
            return false;
        out = f.readAll();
        return true;
    }
    void MessageBox(QWidget*, const QString& text) override { messages << text; }
    bool OpenUrl(const QUrl& url) override {
        urls.push_back(url);
        return openUrlResult;
    }
    double DesktopDpi() override { return dpiX; }
    FrameMetrics Frames() override { return {19, 15, 19}; }
};

// Installs a fake for the lifetime of the guard.
struct FakePlatformGuard {
    FakePlatform fake;
    Platform* previous;
    FakePlatformGuard() : previous(InstallPlatform(&fake)) {}
    ~FakePlatformGuard() { InstallPlatform(previous); }
};
