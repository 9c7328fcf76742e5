/*
 * Tests for ChooseGameFolder, which takes the command-line arguments and the player's own
 * executable path and returns a folder to play, a request to ask for one, or a refusal with a
 * message. With no arguments, the result depends only on where the executable sits. With one
 * argument, that argument names the folder: spellings of the same folder compare equal, and a
 * relative name is taken from the working folder. A missing path, a plain file or two arguments
 * are refused.
 */
#include "player/core/game_folder_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace player {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(GameFolderChoice, WithoutArgumentsTheCopyInAGameFolderPlaysItsOwnFolder) {
  // /игры/Замок is never created, so these three results come from the executable path alone and
  // not from anything on disk.
  for (const char* name : {"Запуск игры.exe", "Отладка.exe", "player"}) {
    const auto choice = ChooseGameFolder({}, fs::path("/игры/Замок") / name);
    ASSERT_TRUE(choice.ok()) << name;
    EXPECT_EQ(choice->folder, fs::path("/игры/Замок")) << name;
    EXPECT_FALSE(choice->ask) << name;
  }
}

TEST(GameFolderChoice, TheInstalledPlayerWithoutArgumentsAsksForTheGame) {
  // For this path the folder is left empty and ask is set, leaving it to the caller to prompt for
  // a game.
  const auto choice = ChooseGameFolder({}, "/usr/bin/razvilka-player");
  ASSERT_TRUE(choice.ok());
  EXPECT_TRUE(choice->ask);
  EXPECT_TRUE(choice->folder.empty());
}

TEST(GameFolderChoice, TheNamedFolderIsPlayedWhicheverCopyIsStarted) {
  TempFolder dir;
  dir.WriteBytes("Старая мельница/Кадры.txt", "A\r\n");
  const fs::path game = dir / "Старая мельница";
  struct Case {
    std::string argument;
    const char* executable;
  };
  // The three cases are a bare path, a path with a trailing slash and a path ending in "./". Each
  // must normalise to `game` exactly, so filename() gives the folder name rather than the empty
  // name a trailing separator would leave.
  for (const Case& c :
       {Case{game.string(), "/usr/bin/razvilka-player"},
        Case{game.string() + "/", "/usr/bin/razvilka-player"},
        Case{(dir / "Старая мельница/./").string(), "/elsewhere/Запуск игры.exe"}}) {
    const auto choice = ChooseGameFolder({c.argument}, c.executable);
    ASSERT_TRUE(choice.ok()) << c.argument;
    EXPECT_EQ(choice->folder, game) << c.argument;
    EXPECT_EQ(choice->folder.filename(), "Старая мельница") << c.argument;
    EXPECT_FALSE(choice->ask) << c.argument;
  }
}

TEST(GameFolderChoice, ARelativeFolderIsTakenFromTheWorkingFolder) {
  TempFolder dir;
  dir.WriteBytes("игра/Кадры.txt", "A\r\n");
  // The working folder is process-wide. It is restored before the first ASSERT, so a failure
  // cannot return early and leave later tests in the temporary folder.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  const auto choice = ChooseGameFolder({"игра"}, "/usr/bin/razvilka-player");
  fs::current_path(before);
  ASSERT_TRUE(choice.ok());
  EXPECT_EQ(choice->folder, dir / "игра");
}

TEST(GameFolderChoice, AMissingFolderAFileOrMoreArgumentsAreRefused) {
  TempFolder dir;
  dir.WriteBytes("файл", "x");
  const std::vector<std::vector<std::string>> refused = {
      {(dir / "нет такой").string()},
      {(dir / "файл").string()},
      {dir.path().string(), dir.path().string()},
  };
  // Every refusal must carry a message. The check after the loop also requires the message for a
  // missing folder to name that folder.
  for (const auto& arguments : refused) {
    const auto choice = ChooseGameFolder(arguments, "/usr/bin/razvilka-player");
    ASSERT_FALSE(choice.ok()) << arguments.front();
    EXPECT_FALSE(choice.message().empty());
  }
  EXPECT_NE(
      ChooseGameFolder({(dir / "нет такой").string()}, "/x/player").message().find("нет такой"),
      std::string::npos);
}

}  // namespace
}  // namespace player
