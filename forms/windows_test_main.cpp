// Runs the window tests inside one QApplication. Messages are recorded by the
// tests themselves, so nothing here ever waits on a modal box.
#include <QApplication>

#include "accessible/factory.h"
#include "testing/qt_test_main.h"

int main(int argc, char** argv) { return RunQtTests<QApplication>(argc, argv, InstallAccessibility); }
