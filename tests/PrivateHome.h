#pragma once
// A home of the test's own: HOME and every XDG folder point into a fresh temporary folder for
// the life of the object, so that nothing a test runs reads or writes a real user's files.
#include <QByteArray>
#include <QTemporaryDir>
#include <array>

class PrivateHome {
public:
    PrivateHome() {
        const std::array<QString, kCount> paths = {
            dir_.path(), dir_.path() + QStringLiteral("/data"), dir_.path() + QStringLiteral("/config"),
            dir_.path() + QStringLiteral("/state"), dir_.path() + QStringLiteral("/cache")};
        for (int i = 0; i < kCount; ++i) {
            had_[i] = qEnvironmentVariableIsSet(kNames[i]);
            saved_[i] = qgetenv(kNames[i]);
            qputenv(kNames[i], paths[i].toUtf8());
        }
    }
    ~PrivateHome() {
        for (int i = 0; i < kCount; ++i) {
            if (had_[i])
                qputenv(kNames[i], saved_[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    QString Path() const { return dir_.path(); }
    bool IsValid() const { return dir_.isValid(); }

private:
    static constexpr int kCount = 5;
    static constexpr const char* kNames[kCount] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                                   "XDG_STATE_HOME", "XDG_CACHE_HOME"};
    QTemporaryDir dir_;
    std::array<QByteArray, kCount> saved_;
    std::array<bool, kCount> had_{};
};
