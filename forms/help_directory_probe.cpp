// A stand-in for the program that help_directory_test copies into awkward
// directories: it builds the main window and chooses Help > Instructions, the
// command F1 runs. With "record" it prints the path the launcher is given;
// with "desktop" it leaves the launch to the desktop's own launcher. Every
// message is printed instead of shown, so nothing waits for a click.

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "accessible/factory.h"
#include "forms/messages.h"
#include "forms/test_window.h"
#include "help/helpdocs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallAccessibility();
  const bool record = argc > 1 && std::strcmp(argv[1], "record") == 0;
  messages::SetPresenter([](QWidget*, const QString& text, const std::function<void()>& dismissed) {
    std::printf("message: %s\n", qPrintable(text));
    dismissed();
  });
  if (record) {
    helpdocs::SetLauncher([](const QString& path) {
      std::printf("launched: %s\n", path.toUtf8().constData());
      return true;
    });
  }
  TestWindow window;
  window.mnuInstructions->trigger();
  return 0;
}
