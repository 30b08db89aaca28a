#include "app/startup.h"

#include <QApplication>

#include "accessible/factory.h"
#include "app/icon.h"
#include "forms/frmGPAtwo.h"
#include "forms/frmSplash.h"
#include "forms/modal.h"
#include "platform/adaptations.h"
#include "web/browser.h"

int RunTallisk(int& argc, char** argv, Splash splash) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tallisk");
  QApplication::setApplicationVersion(TALLISK_VERSION);
  QApplication::setWindowIcon(ProgramIcon());
  // Ties the window to its installed desktop entry and icon.
  QGuiApplication::setDesktopFileName("io.github.tallisk.Tallisk");
  platform::KeepFixedSizeWindowsWhole();
  platform::KeepWindowColoursInStyle();
  web::SetUpForBrowser();
  InstallAccessibility();

  // The main window is built first and shown once the splash has gone.
  frmGPAtwo window;
  if (splash == Splash::Shown) {
    ShowModal(new frmSplash, [&window] { window.showCentred(); });
  } else {
    window.showCentred();
  }
  const int status = QApplication::exec();
  platform::EndWhereTeardownHangs(status);
  return status;
}
