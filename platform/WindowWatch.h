#pragma once
// What the window system does to the game's windows that Qt lets pass unanswered on X11: a
// close request for a window that a modal dialog blocks (Qt drops it, so the close button of
// the board would do nothing while a dialog is open), the destruction of a window's native
// window by another program (Qt goes on as if it were still there, with nothing left to show),
// and a dialog's window unmapped by another program (Qt goes on waiting for an answer to a
// dialog nobody can see).
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class WindowWatch : public QAbstractNativeEventFilter {
public:
    // `end` runs from the event loop when a watched window is asked to close while a modal
    // window blocks it, or is destroyed from outside. Watches nothing where the display is not X11.
    explicit WindowWatch(std::function<void()> end);
    ~WindowWatch() override;
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Watches `w` (a top-level window) from now until it is deleted.
    void Watch(QWidget* w);
    // Watches the dialog `w` from now until it is deleted: destroyed from outside, `lost` runs
    // from the event loop; unmapped from outside while shown, its window is mapped again.
    // Watching it again replaces `lost`.
    void WatchDialog(QWidget* w, std::function<void()> lost);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Watched_ {
        QPointer<QWidget> window;
        std::function<void()> lost; // empty: the program ends
    };
    const Watched_* Watched(std::uintptr_t nativeWindow) const;
    void End();
    std::function<void()> end_;
    std::vector<Watched_> windows_;
    std::uint32_t wmProtocols_ = 0, wmDeleteWindow_ = 0;
    bool installed_ = false;
    bool ended_ = false;
};
