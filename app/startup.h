#pragma once
// The program's entry: sets the application up, builds the main window
// hidden, shows the splash screen, then the main window centred, and answers
// events until the end.

enum class Splash { Shown, LeftOut };

// LeftOut serves the start-up benchmark, which measures what the splash costs.
int RunTallisk(int& argc, char** argv, Splash splash = Splash::Shown);
