// Runs the course table's tests inside one QApplication on the offscreen
// platform, with the columns' accessibility interface installed as the
// program installs it.
#include <gtest/gtest.h>

#include <QApplication>

#include "coursetable/coursecolumn_accessible.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallCourseColumnAccessibility();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
