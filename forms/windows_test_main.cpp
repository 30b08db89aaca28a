// Runs the window tests inside one QApplication. Messages are recorded by the
// tests themselves, so nothing here ever waits on a modal box.
#include <gtest/gtest.h>

#include <QApplication>

#include "forms/accessibility.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallAccessibility();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
