#include "core/Waiting.h"

#include "core/Platform.h"

#include <QCoreApplication>

void Pause(float seconds) {
    const double start = Sys().Clock();
    double now = Sys().Clock();
    // Measured on a clock that never wraps, so a wait across midnight still ends.
    const double end = start + double(seconds);
    while (end > now && !Sys().Ending()) {
        Sys().WaitForEvents(end - now);
        now = Sys().Clock();
    }
}

void EndProgram() {
    Sys().SetEnding();
    Sys().StopSound();
    QCoreApplication::exit(0);
}
