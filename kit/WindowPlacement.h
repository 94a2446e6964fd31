#pragma once
// Where the game's top-level windows stand on the screen.
#include <QWidget>

// Where a window frame of `outer` size stands in the screen's free `area`: centred on each
// axis where it fits. Where it does not, its start (title bar, menu bar) goes to the area's
// start, unless that leaves part of `keep` (in frame coordinates: the part the player needs
// most) beyond the area's end; then the frame moves back just far enough to show all of `keep`,
// or, where `keep` is longer than the area, its start.
QPoint PlaceFrame(const QRect& area, QSize outer, const QRect& keep);

// Puts a top-level window in the middle of the screen's free area; once shown, by its frame.
// A window bigger than the screen is placed by PlaceFrame, `keep` in its client coordinates.
void CentreOnScreen(QWidget* w, const QRect& keep = {});
// Centres a window that has just been shown again once the window manager has framed it, so
// that the whole frame is centred. Call from its first show event.
void CentreWhenFramed(QWidget* w, const QRect& keep = {});
