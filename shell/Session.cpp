#include "shell/Session.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Session {
namespace {
QtMessageHandler g_defaultHandler = nullptr;
bool g_starting = true; // until the application has its display
int g_signalPipe[2] = {-1, -1};

// Which kinds of display Qt will try, from QT_QPA_PLATFORM (a list such as "wayland;xcb").
bool Tries(const char* kind) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.contains(kind);
}

bool Windowing() {
    return Tries("xcb") || Tries("wayland");
}

// A Wayland display is reachable when its socket accepts a connection.
bool WaylandReachable() {
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) name = "wayland-0"; // the client library's default
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) return false;
        path = runtime + '/' + name;
    }
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

[[noreturn]] void NoDisplay() {
    std::fputs(NoDisplayLine(), stderr);
    std::fputc('\n', stderr);
    std::_Exit(1);
}

// Qt ends the process with an abort when it cannot reach a display; say so plainly instead.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg &&
        (message.contains(QLatin1String("display")) || message.contains(QLatin1String("platform plugin"))))
        NoDisplay();
    // Qt's own complaints about the display while starting up are summed up by the line above.
    if (g_starting && (QByteArray(context.category ? context.category : "").startsWith("qt.qpa") ||
                       message.contains(QLatin1String("wl_display"))))
        return;
    g_defaultHandler(type, context, message);
}

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}
} // namespace

const char* NoDisplayLine() {
    const bool x11 = Tries("xcb"), wayland = Tries("wayland");
    if (x11 && !wayland)
        return "Quarlow needs a graphical display: no X11 display (DISPLAY) could be opened.";
    if (wayland && !x11)
        return "Quarlow needs a graphical display: no Wayland display (WAYLAND_DISPLAY) could be opened.";
    return "Quarlow needs a graphical display: no X11 display (DISPLAY) or Wayland display (WAYLAND_DISPLAY) "
           "could be opened.";
}

bool PrepareDisplay() {
    g_defaultHandler = qInstallMessageHandler(MessageHandler);
    // Without a session bus, D-Bus would autolaunch one for the game's accessibility and leave
    // it running after the game: an address that names no bus stops that.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Qt's own event loop does less on each wake-up than GLib's, and a race wakes it a few
    // times a second; nothing here runs GLib sources (no GTK dialogs). A player may still ask
    // for GLib's loop by setting the variable empty.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    if (!Windowing()) return true; // offscreen, minimal, vnc...: nothing to check here
    const bool hasX11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = Tries("wayland") && WaylandReachable();
    // Where Wayland is the only display, run on it natively (Qt would try X11 alone by default).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasX11 && wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
    if ((Tries("xcb") && hasX11) || wayland) return true;
    std::fputs(NoDisplayLine(), stderr);
    std::fputc('\n', stderr);
    return false;
}

void Started() {
    g_starting = false;
    // Wayland compositors find the window's name and icon through the desktop entry's name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.quarlow"));
}

void EndOnSignals(QObject* owner, std::function<void()> end) {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [end = std::move(end)] {
        char bytes[16];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        end();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace Session
