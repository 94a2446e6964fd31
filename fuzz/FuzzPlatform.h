#pragma once
// The platform a fuzz target installs: every file read gives the input being tried, and
// nothing else does anything.
#include "core/Platform.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

class FuzzPlatform : public Platform {
public:
    QByteArray file; // the bytes every ReadFile returns

    double Clock() override { return 0; }
    void WaitForEvents(double) override {}
    float Random() override { return 0; }
    void Reseed() override {}
    void PlaySound(const QByteArray&) override {}
    void StopSound() override {}
    QString ProgramFolder() override { return QStringLiteral("/nonexistent"); }
    using Platform::ReadFile;
    bool ReadFile(const QString&, QByteArray& out, qint64 maxBytes) override {
        out = file.size() <= maxBytes ? file : QByteArray();
        return file.size() <= maxBytes;
    }
    void MessageBox(QWidget*, const QString&) override {}
    bool OpenUrl(const QUrl&) override { return false; }
    double DesktopDpi() override { return 96; }
    FrameMetrics Frames() override { return {19, 15, 19}; }
};

// The fuzzer's bytes as a QByteArray of their own (not a view: readers must not rely on a
// terminating zero that a file's bytes would not have either).
inline QByteArray FuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A check that holds for every input; a failure is reported as a crash with the input kept.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);              \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
