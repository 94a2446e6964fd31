#pragma once
// The life of every game window, written once: shown modally unless the program is ending,
// activated once after it first shows (from the event loop, as a window that has just become
// active sees it), and unloaded once for good: hidden, with its modal loop ended.
#include <QObject>
#include <QRect>
#include <functional>

class QWidget;

class WindowLife : public QObject {
public:
    // Follows `window` (and is deleted with it); `activate` runs once, after the first showing,
    // unless the window has been unloaded by then. A window with a frame is centred by it once
    // the window manager has framed it.
    enum Frame { Frameless, Framed };
    WindowLife(QWidget* window, Frame frame, std::function<void()> activate);

    // Shows the window modally and returns once it has closed; returns at once when it has
    // been unloaded already or the program is ending.
    void ShowModal();
    // Hides the window for good and ends its modal loop; false when it was unloaded already.
    bool Unload();
    bool Unloaded() const { return unloaded_; }
    // The window's native window is gone (another program destroyed it): the modal loop ends
    // and the window is shown again in a new native window, still unanswered.
    void ShowAgain();
    // The part of a framed window that stays on a screen too small for the whole window.
    void KeepOnScreen(const QRect& part) { keep_ = part; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* window_;
    std::function<void()> activate_;
    Frame frame_;
    bool activated_ = false;
    bool unloaded_ = false;
    bool again_ = false;
    QRect keep_;
};
