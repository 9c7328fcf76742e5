/*
 * Checks how the editor finds its data folder and keeps a per-user copy in step with the shipped
 * one. Locate picks either the shipped folder itself or the user's folder. FollowShipped then
 * fills or refreshes that copy, overwriting templates, help and the player while leaving settings,
 * the project list and games as the author left them. The file also covers the write probe,
 * case-insensitive lookup of fixed file names and the rule that a game name must be a plain folder
 * name.
 */
#include "editor/model/installation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/editor/support/installation_fixture.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using testing_support::TempFolder;

TEST(Installation, AWritableFolderIsUsedAsItIs) {
  InstallationFixture shipped;
  TempFolder user;
  // With the two-argument form and a writable shipped folder, the shipped folder is the root and
  // the user's folder is not even created.
  const Installation found = Installation::Locate(shipped.folder.path(), user / "data");
  EXPECT_EQ(found.root(), shipped.folder.path());
  EXPECT_TRUE(found.FollowShipped(shipped.folder.path()).ok());
  EXPECT_FALSE(fs::exists(user / "data"));
}

TEST(Installation, AReadOnlyInstallationIsCopiedToTheUsersFolderAtTheFirstStart) {
  InstallationFixture shipped;
  shipped.AddProject("Демо", {"Пролог"});
  TempFolder user;
  // With false as the third argument, the root becomes the user's folder.
  const Installation found = Installation::Locate(shipped.folder.path(), user / "data", false);
  EXPECT_EQ(found.root(), user / "data");
  const gamedata::Status followed = found.FollowShipped(shipped.folder.path());
  EXPECT_TRUE(followed.ok()) << followed.message();
  EXPECT_EQ(user.ReadText("data/Проекты.txt"), "Демо\r\n");
  EXPECT_TRUE(fs::is_regular_file(user / "data/Игры/Демо/Кадры/Пролог/диалог.ini"));
  EXPECT_EQ(user.ReadBytes("data/Системная/исполнительный.exe"),
            shipped.folder.ReadBytes("Системная/исполнительный.exe"));
  EXPECT_EQ(found.help_page(), user / "data/Справка/index.html");
}

TEST(Installation, LaterStartsRefreshTheTemplatesAndKeepWhatTheAuthorMade) {
  InstallationFixture shipped;
  shipped.folder.WriteText("Системная/настройки.ini", "[pokaz]\r\nsave=0\r\n");
  TempFolder user;
  const Installation first = Installation::Locate(shipped.folder.path(), user / "data", false);
  const gamedata::Status copied = first.FollowShipped(shipped.folder.path());
  ASSERT_TRUE(copied.ok()) << copied.message();

  // The author works; a new version of the program ships new templates.
  user.WriteText("data/Проекты.txt", "Моя\r\n");
  user.WriteText("data/Игры/Моя/Кадры.txt", "Старт\r\n");
  user.WriteText("data/Системная/настройки.ini", "[pokaz]\r\nsave=1\r\n");
  shipped.folder.WriteBytes("Изображения/фон.jpg", "new background");
  shipped.folder.WriteText("Справка/index.html", "<p>Новая справка</p>");
  // The shipped settings change too, but the refresh below must keep the author's save=1.
  shipped.folder.WriteText("Системная/настройки.ini", "[pokaz]\r\nsave=0\r\nvse=1\r\n");

  const Installation again = Installation::Locate(shipped.folder.path(), user / "data", false);
  const gamedata::Status refreshed = again.FollowShipped(shipped.folder.path());
  EXPECT_TRUE(refreshed.ok()) << refreshed.message();
  EXPECT_EQ(user.ReadBytes("data/Изображения/фон.jpg"), "new background");
  EXPECT_EQ(user.ReadText("data/Справка/index.html"), "<p>Новая справка</p>");
  // Settings belong to the author: the shipped vse=1 is not merged in.
  EXPECT_EQ(user.ReadText("data/Системная/настройки.ini"), "[pokaz]\r\nsave=1\r\n");
  EXPECT_EQ(user.ReadText("data/Проекты.txt"), "Моя\r\n");
  EXPECT_EQ(user.ReadText("data/Игры/Моя/Кадры.txt"), "Старт\r\n");
}

TEST(Installation, FolderIsWritableTriesTheFolder) {
  TempFolder dir;
  EXPECT_TRUE(FolderIsWritable(dir.path()));
  EXPECT_FALSE(FolderIsWritable(dir / "missing"));
  dir.WriteBytes("file", "x");
  EXPECT_FALSE(FolderIsWritable(dir / "file"));
  // Trying the folder leaves no .razvilka-write-test file behind.
  EXPECT_FALSE(fs::exists(dir / ".razvilka-write-test"));
}

TEST(Installation, FixedNamesAreFoundWhateverTheirCase) {
  TempFolder dir;
  dir.WriteBytes("системная/НАСТРОЙКИ.INI", "[pokaz]\r\n");
  const Installation installation(dir.path());
  // Lookup ignores case, so "системная/НАСТРОЙКИ.INI" is found for the fixed name.
  EXPECT_EQ(installation.preferences(), dir / "системная/НАСТРОЙКИ.INI");
  EXPECT_EQ(installation.project_list(), dir / "Проекты.txt");  // missing: as spelled
}

TEST(Installation, OnlyAPlainNameIsAGameFolder) {
  const Installation installation("/inst");
  EXPECT_EQ(installation.GameFolder("Сказка"), fs::path("/inst/Игры/Сказка"));
  // Refused: the empty name, dot names, anything containing / or \, and names with a leading or
  // trailing blank.
  for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", " a", "a "}) {
    EXPECT_FALSE(installation.GameFolder(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace editor
