// Tallisk's start-up with the splash screen left out, and otherwise the same
// steps as RunTallisk: it tells how much of start-up the splash screen takes.
#include <QApplication>

#include "app/frmGPAtwo.h"
#include "app/icon.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tallisk");
  QApplication::setApplicationVersion("3.1");
  QApplication::setWindowIcon(ProgramIcon());
  frmGPAtwo window;
  window.ShowCentred();
  return QApplication::exec();
}
