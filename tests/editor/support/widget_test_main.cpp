/*
 * Runs every Google Test in an offscreen QApplication with font fallbacks installed.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "stage/qt_support.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  stage::InstallFontFallbacks();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
