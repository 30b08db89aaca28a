#include "app/startup.h"

#include <QApplication>

#include "app/icon.h"
#include "forms/frmGPAtwo.h"
#include "platform/adaptations.h"
#include "platform/web.h"

int RunTallisk(int& argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  frmGPAtwo window;
  window.FormLoad();
  window.ShowCentred();
  return QApplication::exec();
}

void SetUpApplication() {
  QApplication::setApplicationName("Tallisk");
  QApplication::setApplicationVersion("3.1");
  QApplication::setWindowIcon(ProgramIcon());
  // Ties the window to its installed desktop entry and icon.
  QGuiApplication::setDesktopFileName("io.github.tallisk.Tallisk");
  platform::KeepFixedSizeWindowsWhole();
  platform::SetUpForBrowser();
}
