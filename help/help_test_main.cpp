// The help tests need an application object: documents lie beside the
// executable, which only the application knows.
#include <QGuiApplication>

#include "testing/qt_test_main.h"

int main(int argc, char** argv) { return RunQtTests<QGuiApplication>(argc, argv); }
