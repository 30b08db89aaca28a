// Runs the course table's tests inside one QApplication on the offscreen
// platform, with the accessibility interfaces installed as the program
// installs them.
#include <QApplication>

#include "accessible/factory.h"
#include "testing/qt_test_main.h"

int main(int argc, char** argv) { return RunQtTests<QApplication>(argc, argv, InstallAccessibility); }
