#include "player/ui/guarded_application.h"

#include <gtest/gtest.h>

#include "stage/qt_support.h"

int main(int argc, char* argv[]) {
  // Widgets are tested on a virtual screen of exactly 800 x 600, where the
  // game screen lies at 0,0 unscaled, unless a test run names another one.
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("configfile"))) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" RAZVILKA_OFFSCREEN_SCREEN);
  }
  player::GuardedApplication app(argc, argv);  // as the player runs
  stage::InstallFontFallbacks();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
