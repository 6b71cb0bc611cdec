// GoogleTest main for widget tests: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/platform/fonts.h"

int main(int argc, char** argv) {
  // Test discovery runs the binary at build time, outside ctest's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
