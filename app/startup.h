#pragma once
// The program's entry: builds the main window hidden, runs its load step (the
// splash screen), shows it centred and answers events until the end.
int RunTallisk(int& argc, char** argv);

// Names the application, its version, icon and desktop entry; needs the
// QApplication to exist.
void SetUpApplication();

class QWidget;

// Centres a top-level window about to show on its screen, and once more,
// frame included, when the window manager has framed it.
void CentreWhenFramed(QWidget* window);
