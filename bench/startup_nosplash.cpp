// Tallisk's start-up with the splash screen left out, and otherwise the same
// steps as RunTallisk: it tells how much of start-up the splash screen takes.
#include <QApplication>

#include "app/startup.h"
#include "forms/frmGPAtwo.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  frmGPAtwo window;
  window.ShowCentred();
  return QApplication::exec();
}
