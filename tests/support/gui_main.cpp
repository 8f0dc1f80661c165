// Every test program runs with a QApplication on the offscreen platform, started as the program
// starts its own, with the built program folder's Qt translation. Under a window manager of its
// own (tests/app/under_window_manager) it takes the platform that script names.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/QtStartup.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("VEMOR_REAL_WINDOWS")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vemor::prepareQtApplication(QStringLiteral(VEMOR_PROGRAM_DIR));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
