#pragma once
// The program as a desktop session: reaching a display (X11 or Wayland) and ending cleanly when the
// system asks it to (SIGTERM, SIGINT).
#include <functional>

class QObject;

namespace Session {

// Call before the QApplication exists. Picks the native Wayland platform when a Wayland display is
// the only one there, and turns Qt's failure to open any display into one plain line and status 1.
// Returns false, the line printed, when no display can be reached at all.
bool PrepareDisplay();

// Call once the QApplication exists: Qt's own messages are shown again from here on.
void Started();

// SIGTERM and SIGINT run `end` from the event loop of `owner`'s thread, as if the player had
// chosen to quit. The signal handler itself only writes a byte to a pipe.
void EndOnSignals(QObject* owner, std::function<void()> end);

// The one line printed when no display could be opened, naming what was tried.
const char* NoDisplayLine();

} // namespace Session
