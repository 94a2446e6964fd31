#pragma once
// Where the game's top-level windows stand on the screen.
#include <QWidget>

// Puts a top-level window in the middle of the screen's free area; once shown, by its frame.
// A window bigger than the screen goes to the area's top left corner.
void CentreOnScreen(QWidget* w);
// Centres a window that has just been shown again once the window manager has framed it, so
// that the whole frame is centred. Call from its first show event.
void CentreWhenFramed(QWidget* w);
