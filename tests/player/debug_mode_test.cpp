/*
 * Checks that IsDebugExecutablePath accepts only a file named exactly Отладка.exe in any folder,
 * and rejects other names, different letter case, a missing suffix, a dot in a parent folder, and
 * extra text around the name.
 */
#include "player/core/debug_mode.h"

#include <gtest/gtest.h>

namespace player {
namespace {

TEST(DebugMode, OnlyTheExactNameAfterTheFirstDotCounts) {
  EXPECT_TRUE(IsDebugExecutablePath("/home/игрок/игры/Замок/Отладка.exe"));
  EXPECT_TRUE(IsDebugExecutablePath("Отладка.exe"));
  EXPECT_FALSE(IsDebugExecutablePath("/home/игрок/игры/Замок/Запуск игры.exe"));
  EXPECT_FALSE(IsDebugExecutablePath("/home/игрок/мои.игры/Отладка.exe"));
  EXPECT_FALSE(IsDebugExecutablePath("/home/игрок/игры/отладка.exe"));
  EXPECT_FALSE(IsDebugExecutablePath("/home/игрок/игры/Отладка"));
  EXPECT_FALSE(IsDebugExecutablePath("/games/МояОтладка.exe.bak"));
}

}  // namespace
}  // namespace player
