#pragma once
// What the program does to answer the peculiarities of window systems and of
// Qt itself, all in one place. Each adaptation says in its definition which
// behaviour it answers, where it was seen, and when it can go. The windows
// call these; nothing here knows the windows.

class QString;
class QWidget;

namespace platform {

// Moves a window, frame included, to the middle of its screen's free area.
void CentreOnScreen(QWidget* window);

// Centres a top-level window about to show on its screen, and once more,
// frame included, when the window manager has framed it. Where the
// compositor places every window (Wayland) it does nothing.
void CentreWhenFramed(QWidget* window);

// Keeps every fixed-size top-level window whole when a Wayland compositor
// maximises it or makes it full-screen, or when Qt gives it a title bar late;
// elsewhere it does nothing. Needs the QApplication to exist.
void KeepFixedSizeWindowsWhole();

// Activates a tool window (Qt::Tool) once it has shown, where Qt would leave
// it without the keyboard (Windows); elsewhere it does nothing.
void ActivateToolWindowOnceShown(QWidget* window);

// Where Qt chose its Windows 11 style, the vista style instead, which draws
// the window's own colours. Needs the QApplication to exist.
void KeepWindowColoursInStyle();

// The least width of a message box whose title bar must show this title in
// full, where Qt draws the title bar itself; elsewhere 0 (no least width).
int MessageBoxWidthForTitle(const QString& title);

// Ends the process at once with this status where Qt's own teardown can hang
// (Wayland, Qt 6.4); elsewhere it returns and the program ends as usual.
// Call it once the event loop is over, before the QApplication goes.
void EndWhereTeardownHangs(int status);

}  // namespace platform
