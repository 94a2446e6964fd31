#pragma once
// What makes the game's windows usable from the keyboard and by screen readers: the access
// factory for the kit's controls, the application-wide keyboard guard, keyboard links and the
// guarded File menu.
#include <QAccessible>
#include <QLabel>
#include <functional>

class QMenu;
class QAction;

// The keys that press a control: Return (either one) and Space.
inline bool IsReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
inline bool IsPressingKey(int key) {
    return IsReturnKey(key) || key == Qt::Key_Space;
}
// The roles that make a picture box a keyboard control.
inline bool IsControlRole(QAccessible::Role r) {
    return r == QAccessible::Button || r == QAccessible::CheckBox || r == QAccessible::Link;
}

// Makes a text label a link for the keyboard and screen readers: in the Tab chain, Return or
// Space activates it, and it is spoken as a link with a press action.
void MakeKeyboardLink(QLabel* label, std::function<void()> activate);

// A menu whose first item can be unavailable: while `first` is disabled the menu opens with
// nothing highlighted, so that Return on a menu just opened never takes the item below it.
void GuardMenuOpening(QMenu* menu, QAction* first);

// Makes the game's controls known to screen readers and keeps the keyboard safe across
// windows: a window takes the keyboard focus when it shows, and a held key's repeats never
// press a control of a window that has just opened. Called once at start-up, before the first window.
void InstallKeyboardAndAccess();
