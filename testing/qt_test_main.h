// The one main of the tests that need a Qt application: the application,
// on the offscreen platform unless the environment names another (under
// Wine the command line names Qt's windows platform, which wins), the
// program's own set-up that the tests rely on, then GoogleTest.
//
//   int main(int argc, char** argv) { return RunQtTests<QApplication>(argc, argv, InstallAccessibility); }
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

template <typename Application>
int RunQtTests(int argc, char** argv, void (*setUp)() = nullptr) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  if (setUp != nullptr) setUp();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
