// Tallisk's own start-up, through the program's real entry: the main window
// built hidden, the splash screen shown modally, the main window shown
// centred. first_paint.cpp closes the splash once it has painted and ends
// the process at the main window's first paint.
#include "app/startup.h"

int main(int argc, char** argv) { return RunTallisk(argc, argv); }
