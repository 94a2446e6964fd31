#pragma once
// The platform the game runs on: Qt's event loop, clock, screen, audio and desktop services.
#include "core/Platform.h"
#include "platform/SoundPlayer.h"

#include <QElapsedTimer>
#include <cstdint>
#include <random>

class QtPlatform : public Platform {
public:
    QtPlatform();

    double Clock() override;
    void WaitForEvents(double seconds) override;
    float Random() override;
    void Reseed() override;
    void PlaySound(const QByteArray& wavImage) override;
    void StopSound() override;
    QString ProgramFolder() override;
    using Platform::ReadFile;
    bool ReadFile(const QString& path, QByteArray& out, qint64 maxBytes) override;
    void MessageBox(QWidget* owner, const QString& text) override;
    bool OpenUrl(const QUrl& url) override;
    double DesktopDpi() override;
    FrameMetrics Frames() override;

    // From now on every reseed continues the sequence this seed starts instead of the time of day.
    void SetSeed(std::uint32_t seed);

private:
    QElapsedTimer clock_;
    std::mt19937 random_;
    bool seeded_ = false;
    SoundPlayer sound_;
};
