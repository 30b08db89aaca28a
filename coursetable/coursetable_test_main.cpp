// Runs the course table's tests inside one QApplication on the offscreen
// platform, with the columns' accessibility interface installed as the
// program installs it.
#include <QApplication>

#include "coursetable/coursecolumn_accessible.h"
#include "testing/qt_test_main.h"

int main(int argc, char** argv) { return RunQtTests<QApplication>(argc, argv, InstallCourseColumnAccessibility); }
