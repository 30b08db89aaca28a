// Tallisk's start-up with the splash screen left out, and otherwise the
// program's own: it tells how much of start-up the splash screen takes.
#include "app/startup.h"

int main(int argc, char** argv) { return RunTallisk(argc, argv, Splash::LeftOut); }
