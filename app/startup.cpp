#include "app/startup.h"

#include <QApplication>

#include "app/icon.h"
#include "forms/accessibility.h"
#include "forms/frmGPAtwo.h"
#include "forms/frmSplash.h"
#include "platform/adaptations.h"
#include "platform/web.h"

int RunTallisk(int& argc, char** argv, Splash splash) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tallisk");
  QApplication::setApplicationVersion("3.1");
  QApplication::setWindowIcon(ProgramIcon());
  // Ties the window to its installed desktop entry and icon.
  QGuiApplication::setDesktopFileName("io.github.tallisk.Tallisk");
  platform::KeepFixedSizeWindowsWhole();
  platform::KeepWindowColoursInStyle();
  platform::SetUpForBrowser();
  InstallAccessibility();

  // The main window is built first and shown once the splash has gone. The
  // splash is modal but runs no event loop of its own (the browser has none
  // to give it).
  frmGPAtwo window;
  if (splash == Splash::Shown) {
    auto* splashWindow = new frmSplash;
    splashWindow->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(splashWindow, &QDialog::finished, &window, &frmGPAtwo::ShowCentred);
    splashWindow->show();
  } else {
    window.ShowCentred();
  }
  return QApplication::exec();
}
