/*
 * Starts the program with its default splash setting and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char** argv) { return RunTallisk(argc, argv); }
