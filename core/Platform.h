#pragma once
// The services the game takes from the system, behind one small interface so that tests can
// run a whole game with a fake clock, a scripted random source and no sound device.
#include <QByteArray>
#include <QString>
#include <QUrl>

class QWidget;

// Extra height a title bar or menu bar adds to a window, used to size windows from their
// client area the way the game's layout was designed.
struct FrameMetrics {
    int captionHeight;     // an ordinary title bar
    int toolCaptionHeight; // the thin title bar of a tool window
    int menuHeight;        // one line of menu bar
};

// Largest file the game will read whole; anything bigger is not one of its files.
inline constexpr qint64 kMaxGameFileBytes = 64 * 1024 * 1024;

class Platform {
public:
    virtual ~Platform() = default;

    // Seconds from an arbitrary origin on a clock that never goes back and never wraps.
    virtual double Clock() = 0;
    // Handles window events for up to `seconds` (more than 0), sleeping while there are none.
    virtual void WaitForEvents(double seconds) = 0;

    // Uniform numbers in [0, 1) with 24 significant bits.
    virtual float Random() = 0;
    // Restarts the random sequence from the time of day; a platform given a seed goes on with
    // the one sequence that seed starts instead, so that a game can be played again.
    virtual void Reseed() = 0;

    // Starts a WAV image from memory and returns at once; a new sound replaces one still playing.
    virtual void PlaySound(const QByteArray& wavImage) = 0;
    virtual void StopSound() = 0;

    // The folder that holds the executable, without a trailing separator.
    virtual QString ProgramFolder() = 0;
    // Reads a whole regular file of at most `maxBytes` as raw bytes; false (and empty `out`)
    // when it cannot or the file is longer, whatever size the file system reports.
    virtual bool ReadFile(const QString& path, QByteArray& out, qint64 maxBytes) = 0;
    bool ReadFile(const QString& path, QByteArray& out) { return ReadFile(path, out, kMaxGameFileBytes); }

    // A message box with one OK button and the application's name as title.
    virtual void MessageBox(QWidget* owner, const QString& text) = 0;
    // Opens a web address with the user's default handler; false when that fails.
    virtual bool OpenUrl(const QUrl& url) = 0;

    // The pixels per inch the desktop is set to, as the user chose it in the desktop's settings
    // (96 for small fonts, 120 for large), whatever scaling the toolkit applies on top.
    virtual double DesktopDpi() = 0;
    virtual FrameMetrics Frames() = 0;

    // Whether the game's sounds are heard at all (the player's setting); off stops the one playing.
    bool SoundOn() const { return soundOn_; }
    void SetSoundOn(bool on) {
        soundOn_ = on;
        if (!on) StopSound();
    }

    // Set once the program is ending, so that waits and race loops stop at once.
    bool Ending() const { return ending_; }
    void SetEnding() { ending_ = true; }

private:
    bool ending_ = false;
    bool soundOn_ = true;
};

// The platform in use. A Qt one is installed by the program; tests install fakes.
Platform& Sys();
// Installs `p` (not owned) and returns the previous one.
Platform* InstallPlatform(Platform* p);
