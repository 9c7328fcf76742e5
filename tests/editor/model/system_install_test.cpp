/*
 * Checks running from a system-wide install, where the programs sit in PREFIX/bin and the shared
 * data in PREFIX/share/razvilka. FindSystemInstall recognises that layout from the programs
 * folder. At each start the editor's per-user copy follows the shared data, and
 * ProvideInstalledPlayer places the installed player as the system player and into the games. A
 * package upgrade replaces the system player but leaves the user's project list, projects and each
 * game's existing player as they were.
 */
#include "editor/model/system_install.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/model/installation.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using testing_support::TempFolder;

// PREFIX/bin with the programs and PREFIX/share/razvilka with the shared
// installation, which holds no player.
struct Prefix {
  Prefix() {
    folder.WriteBytes("bin/razvilka-editor", "editor");
    // The content "player 1" lets each copy be traced back to this player across the upgrade
    // below.
    folder.WriteBytes("bin/razvilka-player", "player 1");
    // The shared Системная folder is part of what the layout needs; the test without it finds no
    // install.
    folder.WriteText("share/razvilka/Системная/диалог.ini", "[диалог]\r\n");
    folder.WriteText("share/razvilka/Проекты.txt", "Демо\r\n");
    folder.WriteText("share/razvilka/Игры/Демо/Кадры.txt", "Пролог\r\n");
    folder.WriteBytes("share/razvilka/Игры/Демо/Кадры/Пролог/диалог.ini", "");
  }
  fs::path bin() const { return folder / "bin"; }
  TempFolder folder;
};

// What the editor does at every start of a system install.
void StartAsInstalled(const SystemInstall& install, const fs::path& user_folder) {
  // Passing false puts the root in the user's folder.
  const Installation user = Installation::Locate(install.data_folder, user_folder, false);
  const gamedata::Status followed = user.FollowShipped(install.data_folder);
  EXPECT_TRUE(followed.ok()) << followed.message();
  // The player is provided after following, on the user's copy that Locate chose.
  EXPECT_TRUE(ProvideInstalledPlayer(user, install.player).ok());
}

TEST(SystemInstall, IsFoundBesideTheProgramsFolderWithTheInstalledPlayer) {
  Prefix prefix;
  const auto found = FindSystemInstall(prefix.bin());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->data_folder, prefix.folder / "share/razvilka");
  EXPECT_EQ(found->player, prefix.folder / "bin/razvilka-player");
}

TEST(SystemInstall, AnEditorInItsOwnInstallationFolderIsNoSystemInstall) {
  InstallationFixture own;  // as the build lays it out
  // The build's own layout is not recognised, nor is a prefix missing the player or the shared
  // Системная folder.
  EXPECT_FALSE(FindSystemInstall(own.folder.path()).has_value());
  Prefix without_player;
  fs::remove(without_player.folder / "bin/razvilka-player");
  EXPECT_FALSE(FindSystemInstall(without_player.bin()).has_value());
  Prefix without_data;
  fs::remove_all(without_data.folder / "share/razvilka/Системная");
  EXPECT_FALSE(FindSystemInstall(without_data.bin()).has_value());
}

TEST(SystemInstall, TheUsersCopyGetsTheInstalledPlayerAndKeepsProjectsAcrossAnUpgrade) {
  Prefix prefix;
  TempFolder home;
  const SystemInstall install = *FindSystemInstall(prefix.bin());
  StartAsInstalled(install, home / "data");
  EXPECT_EQ(home.ReadBytes("data/Системная/исполнительный.exe"), "player 1");
  EXPECT_EQ(home.ReadBytes("data/Игры/Демо/Запуск игры.exe"), "player 1");
  const auto permissions = fs::status(home / "data/Игры/Демо/Запуск игры.exe").permissions();
  // The copy inside the game gets the owner's execute bit.
  EXPECT_NE(permissions & fs::perms::owner_exec, fs::perms::none);

  // The author makes a project with the player of that day; the package is
  // then upgraded with a new player and another demo list.
  home.WriteText("data/Проекты.txt", "Демо\r\nМоя\r\n");
  home.WriteText("data/Игры/Моя/Кадры.txt", "Старт\r\n");
  home.WriteBytes("data/Игры/Моя/Запуск игры.exe", "player 1");
  // The upgrade brings a new player and a different shared project list.
  prefix.folder.WriteBytes("bin/razvilka-player", "player 2");
  prefix.folder.WriteText("share/razvilka/Проекты.txt", "Другая\r\n");

  StartAsInstalled(install, home / "data");
  EXPECT_EQ(home.ReadBytes("data/Системная/исполнительный.exe"), "player 2");
  // The user's list is kept; the change to the shared list does not reach it.
  EXPECT_EQ(home.ReadText("data/Проекты.txt"), "Демо\r\nМоя\r\n");
  EXPECT_EQ(home.ReadText("data/Игры/Моя/Кадры.txt"), "Старт\r\n");
  // A project's own player is the author's: an upgrade leaves it.
  EXPECT_EQ(home.ReadBytes("data/Игры/Моя/Запуск игры.exe"), "player 1");
  // Even the demo game's player, placed at the first start, is not replaced.
  EXPECT_EQ(home.ReadBytes("data/Игры/Демо/Запуск игры.exe"), "player 1");
}

TEST(SystemInstall, ANameThatIsNoPlainFolderNameOrALinkedFolderGetsNothing) {
  Prefix prefix;
  TempFolder home;
  // The lines are a path leaving the data folder, a game with no folder, and a game whose folder
  // is a link to a folder elsewhere.
  home.WriteText("data/Проекты.txt", "../../вне\r\nНет папки\r\nСсылка\r\n");
  home.WriteBytes("data/Системная/.keep", "");
  home.WriteBytes("чужая/Кадры.txt", "");
  fs::create_directories(home / "data/Игры");
  fs::create_directory_symlink(home / "чужая", home / "data/Игры/Ссылка");
  // Providing still succeeds; those games are simply skipped.
  ASSERT_TRUE(
      ProvideInstalledPlayer(Installation(home / "data"), prefix.folder / "bin/razvilka-player")
          .ok());
  EXPECT_FALSE(fs::exists(home / "вне"));
  EXPECT_FALSE(fs::exists(home / "data/Игры/Нет папки"));
  EXPECT_FALSE(fs::exists(home / "чужая/Запуск игры.exe"));
}

TEST(SystemInstall, AMissingPlayerIsReported) {
  TempFolder home;
  home.WriteBytes("data/Системная/.keep", "");
  const gamedata::Status provided =
      ProvideInstalledPlayer(Installation(home / "data"), home / "bin/razvilka-player");
  EXPECT_FALSE(provided.ok());
  // The failure message names the missing player.
  EXPECT_NE(provided.message().find("razvilka-player"), std::string::npos);
}

}  // namespace
}  // namespace editor
