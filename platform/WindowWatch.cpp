/*
 * Watches the application's own top-level X11 windows for things done to them from outside Qt,
 * through a native event filter installed only when an XCB connection exists. Widgets are
 * registered with Watch (a main window) or WatchDialog (a dialog with a "lost" callback). When the
 * X server reports a registered window destroyed, a dialog's callback is queued on that widget; a
 * main window instead ends the program once through End. A dialog unmapped while Qt still shows it
 * is mapped again. A close request to a main window while another window is modal also ends the
 * program.
 */
#include "platform/WindowWatch.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#ifdef QUARLOW_XCB
#include <xcb/xcb.h>
#endif

namespace {
#ifdef QUARLOW_XCB
// only_if_exists is 0, so the server creates the atom if absent; with no reply the result is 0,
// which disables the close-request check when it is WM_PROTOCOLS.
std::uint32_t Atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, std::uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}
#endif
} // namespace

WindowWatch::WindowWatch(std::function<void()> end) : end_(std::move(end)) {
#ifdef QUARLOW_XCB
    // With no X11 connection the filter is never installed and the watch does nothing.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    wmProtocols_ = Atom(x11->connection(), "WM_PROTOCOLS");
    wmDeleteWindow_ = Atom(x11->connection(), "WM_DELETE_WINDOW");
    qApp->installNativeEventFilter(this);
    installed_ = true;
#endif
}

WindowWatch::~WindowWatch() {
    if (installed_ && qApp) qApp->removeNativeEventFilter(this);
}

void WindowWatch::Watch(QWidget* w) {
    WatchDialog(w, {});
}

void WindowWatch::WatchDialog(QWidget* w, std::function<void()> lost) {
    // Watching a widget again replaces its entry instead of adding a second one; entries whose
    // pointer now tests null are pruned at the same time.
    std::erase_if(windows_, [w](const Watched_& x) { return !x.window || x.window == w; });
    windows_.push_back({w, std::move(lost)});
}

const WindowWatch::Watched_* WindowWatch::Watched(std::uintptr_t nativeWindow) const {
    // Matched against the window Qt holds now (never creating one): one that Qt itself has
    // destroyed or replaced no longer matches when the news of it arrives.
    for (const Watched_& x : windows_) {
        const QWindow* h = x.window ? x.window->windowHandle() : nullptr;
        if (h && h->handle() && nativeWindow != 0 && h->winId() == nativeWindow) return &x;
    }
    return nullptr;
}

void WindowWatch::End() {
    // ended_ keeps end_ to one call, however many destroy or close events arrive.
    if (ended_) return;
    ended_ = true;
    // Queued: the native event is still being dispatched.
    QMetaObject::invokeMethod(qApp, end_, Qt::QueuedConnection);
}

bool WindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef QUARLOW_XCB
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking with 0x7f clears the bit set on events sent by another client, so sent and genuine
    // events are handled alike.
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY: {
        const auto* e = static_cast<const xcb_destroy_notify_event_t*>(message);
        const Watched_* x = Watched(e->window);
        if (x && x->lost)
            QMetaObject::invokeMethod(x->window, x->lost, Qt::QueuedConnection);
        else if (x)
            End();
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        // Qt unmaps a window it hides only after marking it hidden: one still shown was
        // unmapped by someone else.
        const auto* e = static_cast<const xcb_unmap_notify_event_t*>(message);
        const Watched_* x = Watched(e->window);
        if (x && x->lost && x->window->isVisible()) {
            auto* c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
            xcb_map_window(c, e->window);
            xcb_flush(c);
        }
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto* e = static_cast<const xcb_client_message_event_t*>(message);
        if (wmProtocols_ == 0 || e->type != wmProtocols_ || e->format != 32 ||
            e->data.data32[0] != wmDeleteWindow_)
            break;
        // Unblocked, the window's own close handling runs; blocked, Qt would drop the request.
        const Watched_* x = Watched(e->window);
        const QWindow* modal = QGuiApplication::modalWindow();
        // With no modal window up, nothing is done here and Qt's own close handling runs.
        if (x && !x->lost && modal && modal != x->window->windowHandle()) End();
        break;
    }
    default:
        break;
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    // Every event is passed on to Qt, including the ones acted on.
    return false;
}
