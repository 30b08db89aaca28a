#pragma once
// The program's entry: builds the main window hidden, runs its load step (the
// splash screen), shows it centred and answers events until the end.
int RunTallisk(int& argc, char** argv);

// Names the application, its version, icon and desktop entry, and adapts
// its windows to the window system; needs the QApplication to exist.
void SetUpApplication();
