#pragma once
// The program's windows in the page: shown at their own size, centred on the
// page, given the keyboard as they show, and centred again when the page
// changes size; menus placed where their owner is drawn (web/windows.cpp
// says which peculiarities of Qt for WebAssembly this answers). The browser
// only.

class QWidget;

namespace web {

// The program's own windows: the main window, the splash, the message boxes;
// not the menus, tool tips and other pop-ups Qt makes top-level too.
bool IsProgramWindow(const QWidget* widget);

// Keeps every program window at its own size, centred, with the keyboard.
// Needs the QApplication to exist; call it once.
void KeepWindowsAtOwnSize();

}  // namespace web
