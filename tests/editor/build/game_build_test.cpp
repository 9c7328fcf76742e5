/*
 * Google Test cases for BuildGameFolder, DefaultBuildTarget, ParseBuildTarget and the built
 * player's linked libraries. The GameBuildTest fixture lays out an installation with a three-frame
 * project, plus files that the tests expect to stay behind. Its Build helper runs the copy and
 * records the first and last progress reports. Contents snapshots a folder tree as a map, so whole
 * trees can be compared before and after a build. BuiltPlayer builds with a real player binary and
 * checks where its libraries resolve and what their run paths say.
 */
#include "editor/build/game_build.h"

#include <elf.h>
#include <sys/stat.h>

#include <QLibraryInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <regex>

#include "editor/build/linked_libraries.h"
#include "editor/build/player_runtime.h"
#include "gamedata/file_io.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/support/file_size_limit.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using gamedata::Status;

// Every file under a folder with its bytes; folders as "<folder>".
std::map<std::string, std::string> Contents(const fs::path& root) {
  // Keyed by the path relative to root, so trees under different roots compare equal when their
  // layouts and bytes match.
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    // Checked before is_directory, which follows links, so a link to a folder is recorded as a
    // link and not as a folder.
    if (entry.is_symlink()) {
      contents[relative] = "<link>";
    } else if (entry.is_directory()) {
      contents[relative] = "<folder>";
    } else {
      std::FILE* file = std::fopen(entry.path().c_str(), "rb");
      std::string bytes;
      char buffer[4096];
      // Reads in 4096-byte chunks until fread returns 0. Appending with a count keeps any zero
      // bytes.
      for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        bytes.append(buffer, got);
      }
      std::fclose(file);
      contents[relative] = bytes;
    }
  }
  return contents;
}

class GameBuildTest : public testing::Test {
 protected:
  GameBuildTest() {
    // Three frame names, one written with a leading tab.
    fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
    const std::string game = "Игры/Сказка/";
    // The project's own launcher; the first test expects the build to put the player's bytes under
    // this name instead.
    fixture.folder.WriteBytes(game + "Запуск игры.exe", "#!/bin/sh\nexit 0\n");
    fixture.folder.WriteBytes(game + "меню/фон.jpg", editor_testing::JpegBytes(800, 600));
    // An empty file, which the first test still expects in the target.
    fixture.folder.WriteBytes(game + "звуки/фон.mp3", "");
    fixture.folder.WriteText(game + "Настройки.ini", "[вывод]\r\nочкитекст=Золото:\r\n");
    // This file, the story map, the dot-prefixed temporary and the journal below are the files the
    // first test expects to stay behind.
    fixture.folder.WriteText(game + "игра.ini", "[игра]\r\nсохранение=2\r\n");
    fixture.folder.WriteBytes(game + ".Кадры.txt.a1b2c3", "leftover");
    fixture.folder.WriteBytes(game + ".razvilka-journal", "end\n");
    fixture.folder.WriteText(game + "Карта.ini", "[Карточки]\r\n1=10;20;Глава\r\n");
    source.game_folder = fixture.folder / "Игры/Сказка";
    source.game_name = "Сказка";
    source.player = fixture.folder / "Системная/исполнительный.exe";
    source.projects_folder = fixture.folder / "Игры";
    // Made executable so the test can check that the copied player keeps the owner's execute bit.
    fs::permissions(source.player, fs::perms::owner_exec, fs::perm_options::add);
  }

  Status Build(const fs::path& target) {
    // Reset on each call so that progress_reports, first and last describe only this run.
    progress_reports = 0;
    return BuildGameFolder(
        source, target,
        [this](const BuildProgress& progress) {
          // Post-increment: first is taken only from the very first report.
          if (progress_reports++ == 0) {
            first = progress;
          }
          last = progress;
        },
        cancel);
  }

  InstallationFixture fixture;
  testing_support::TempFolder out;
  BuildSource source;
  std::atomic<bool> cancel{false};
  BuildProgress first;
  BuildProgress last;
  int progress_reports = 0;
};

TEST_F(GameBuildTest, ANewFolderReceivesTheWholeGame) {
  // Neither the target nor its parent exists yet, so the build has to create both.
  const fs::path target = out / "Текстовые игры/Сказка";
  ASSERT_TRUE(Build(target).ok());
  for (const char* file : {"Кадры.txt", "Переменные.txt", "Настройки.ini", "меню/фон.jpg",
                           "звуки/фон.mp3", "Кадры/Встреча/диалог.ini", "Кадры/Глава/фон.jpg",
                           "Запуск игры.sh", "Запуск игры.desktop"}) {
    EXPECT_TRUE(fs::is_regular_file(target / file)) << file;
  }
  EXPECT_EQ(out.ReadBytes("Текстовые игры/Сказка/Кадры/Глава/диалог.ini"),
            fixture.folder.ReadBytes("Игры/Сказка/Кадры/Глава/диалог.ini"));
  // The editor's own player, runnable.
  EXPECT_EQ(out.ReadBytes("Текстовые игры/Сказка/Запуск игры.exe"),
            fixture.folder.ReadBytes("Системная/исполнительный.exe"));
  EXPECT_NE(fs::status(target / "Запуск игры.exe").permissions() & fs::perms::owner_exec,
            fs::perms::none);
  EXPECT_NE(fs::status(target / "Запуск игры.sh").permissions() & fs::perms::owner_exec,
            fs::perms::none);
  // The author's test save, the story map, hidden temporaries and the
  // editor's journal stay behind.
  EXPECT_FALSE(fs::exists(target / "игра.ini"));
  EXPECT_FALSE(fs::exists(target / "Карта.ini"));
  EXPECT_FALSE(fs::exists(target / ".Кадры.txt.a1b2c3"));
  EXPECT_FALSE(fs::exists(target / ".razvilka-journal"));
  // Dates come along, as the desktop's copy keeps them.
  EXPECT_EQ(fs::last_write_time(target / "Кадры.txt"),
            fs::last_write_time(source.game_folder / "Кадры.txt"));
  // The totals are known before the first file is copied.
  EXPECT_EQ(first.files_done, 0u);
  EXPECT_EQ(first.files_total, last.files_total);
  EXPECT_EQ(first.bytes_total, last.bytes_total);
  EXPECT_EQ(last.files_done, last.files_total);
  EXPECT_EQ(last.bytes_done, last.bytes_total);
  EXPECT_GT(last.bytes_total, 0u);
  // At least one report per file.
  EXPECT_GE(progress_reports, static_cast<int>(last.files_total));
}

TEST_F(GameBuildTest, LinksInTheGameFolderAreNotFollowed) {
  fixture.folder.WriteText("секрет/пароль.txt", "12345");
  // A folder link and a file link, both pointing outside the game folder.
  fs::create_symlink(fixture.folder / "секрет", source.game_folder / "Кадры/Тайник");
  fs::create_symlink(fixture.folder / "секрет/пароль.txt",
                     source.game_folder / "звуки/нажатие.mp3");
  const fs::path target = out / "игра";
  ASSERT_TRUE(Build(target).ok());
  // symlink_status checks for the link itself, so a copied link is caught whether or not its
  // target exists.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target / "Кадры/Тайник")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(target / "звуки/нажатие.mp3")));
}

TEST_F(GameBuildTest, AnEarlierBuildIsUpdatedAndItsOldFramesRemoved) {
  // Typed with a trailing "/", as the window proposes it.
  const fs::path target = out / "игра/";
  ASSERT_TRUE(Build(target).ok());
  // The player of the built game saved, and somebody left a file of their own.
  out.WriteText("игра/игра.ini", "[игра]\r\nсохранение=1\r\n");
  out.WriteText("игра/прочти меня.txt", "Моя игра");
  // This file lies in a frame folder that the rename below leaves without a source, and the check
  // after the rebuild expects the whole folder gone.
  out.WriteText("игра/Кадры/Глава/Рандом_Диалог.txt", "Пролог\r\n");
  // The author renames a frame and changes another.
  fs::rename(source.game_folder / "Кадры/Глава", source.game_folder / "Кадры/Финал");
  fixture.folder.WriteLines("Игры/Сказка/Кадры.txt", {"Пролог", "\tВстреча", "Финал"});
  fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/диалог.ini", "[диалог]\r\nдиалог=Новое\r\n");

  ASSERT_TRUE(Build(target).ok());
  EXPECT_FALSE(fs::exists(target / "Кадры/Глава"));
  EXPECT_TRUE(fs::exists(target / "Кадры/Финал/диалог.ini"));
  EXPECT_EQ(out.ReadText("игра/Кадры/Пролог/диалог.ini"), "[диалог]\r\nдиалог=Новое\r\n");
  EXPECT_EQ(out.ReadText("игра/Кадры.txt"), "Пролог\r\n\tВстреча\r\nФинал\r\n");
  // Outside the folders the build owns, nothing is removed.
  EXPECT_EQ(out.ReadText("игра/игра.ini"), "[игра]\r\nсохранение=1\r\n");
  EXPECT_EQ(out.ReadText("игра/прочти меня.txt"), "Моя игра");
  // No copies under new names: the built game is the project.
  auto built = Contents(target);
  built.erase("игра.ini");
  built.erase("прочти меня.txt");
  for (const char* extra : {"Запуск игры.sh", "Запуск игры.desktop", "Запуск игры.exe"}) {
    built.erase(extra);
  }
  auto game = Contents(source.game_folder);
  for (const char* extra :
       {"игра.ini", ".Кадры.txt.a1b2c3", ".razvilka-journal", "Запуск игры.exe", "Карта.ini"}) {
    game.erase(extra);
  }
  EXPECT_EQ(built, game);
}

TEST_F(GameBuildTest, AFolderThatIsNoGameKeepsItsOwnFiles) {
  // A target with no earlier build in it: the foreign file under Кадры must survive.
  out.WriteText("папка/Кадры/чужое.txt", "не трогать");
  ASSERT_TRUE(Build(out / "папка").ok());
  EXPECT_EQ(out.ReadText("папка/Кадры/чужое.txt"), "не трогать");
}

TEST_F(GameBuildTest, AReadOnlyTargetIsReportedAndNothingIsClaimed) {
  fs::create_directories(out / "только чтение");
  // Read and execute only: the folder can be listed, but no entries can be created in it.
  fs::permissions(out / "только чтение", fs::perms::owner_read | fs::perms::owner_exec);
  const Status built = Build(out / "только чтение");
  EXPECT_FALSE(built.ok());
  EXPECT_NE(built.message().find("только чтение"), std::string::npos);
  // Nothing is left behind, not even empty folders.
  EXPECT_TRUE(fs::is_empty(out / "только чтение"));

  // A file of an earlier build that was made read-only is not overwritten.
  ASSERT_TRUE(Build(out / "игра").ok());
  // The second build must fail and name this file.
  fs::permissions(out / "игра/Кадры.txt", fs::perms::owner_read);
  const Status again = Build(out / "игра");
  EXPECT_FALSE(again.ok());
  EXPECT_NE(again.message().find("Кадры.txt"), std::string::npos);
}

TEST_F(GameBuildTest, TargetsThatWouldOverwriteAGameAreRefused) {
  for (const fs::path& inside :
       {source.game_folder, source.game_folder / "Кадры/копия", fixture.folder / "Игры/Другая"}) {
    const auto before = Contents(fixture.folder / "Игры");
    const Status built = Build(inside);
    EXPECT_FALSE(built.ok()) << inside;
    EXPECT_NE(built.message().find(inside.string()), std::string::npos);
    EXPECT_EQ(Contents(fixture.folder / "Игры"), before);
  }
}

TEST_F(GameBuildTest, AFullDiskIsAFailureWithPathAndReason) {
  // A file size limit stands for the full disk: writes past it fail.
  fixture.folder.WriteBytes("Игры/Сказка/Кадры/Глава/фон.mp3", std::string(3 << 20, 'm'));
  // The lambda scopes the limit, so it is lifted again before the checks and the fixture's cleanup
  // run.
  const Status built = [&] {
    const testing_support::FileSizeLimit full_disk(1 << 20);
    return Build(out / "игра");
  }();
  EXPECT_FALSE(built.ok());
  EXPECT_NE(built.message().find("фон.mp3"), std::string::npos) << built.message();
  EXPECT_NE(built.message().find("large"), std::string::npos) << built.message();
  // No half-written file under its own name.
  EXPECT_FALSE(fs::exists(out / "игра/Кадры/Глава/фон.mp3"));
}

TEST_F(GameBuildTest, CancellingStopsTheCopy) {
  // A large file, so the copy is still running when cancel is raised.
  fixture.folder.WriteBytes("Игры/Сказка/Кадры/Глава/фон.mp3", std::string(3 << 20, 'm'));
  const Status built = BuildGameFolder(
      source, out / "игра",
      [this](const BuildProgress& progress) {
        // Cancel is raised from the progress callback once two files are done.
        if (progress.files_done >= 2) {
          cancel = true;
        }
      },
      cancel);
  EXPECT_FALSE(built.ok());
  EXPECT_EQ(built.message(), BuildCancelledMessage(out / "игра"));
  // Fewer entries than the source shows that the copy stopped early.
  EXPECT_LT(Contents(out / "игра").size(), Contents(source.game_folder).size());
}

TEST(BuildTarget, TheDefaultLiesInTheHomeFolderAndTypedPathsMustBeFull) {
  // Home is passed in, so the results do not depend on the environment.
  const fs::path home = "/home/автор";
  EXPECT_EQ(DefaultBuildTarget(home, "Сказка"), fs::path("/home/автор/Текстовые игры/Сказка"));
  const struct {
    std::string_view typed;
    std::optional<fs::path> target;  // nothing: refused
  } cases[] = {
      {"~/Игры/Сказка/ ", fs::path("/home/автор/Игры/Сказка")},
      {"/tmp/a/../b", fs::path("/tmp/b")},
      {"", std::nullopt},
      {"Игры/Сказка", std::nullopt},
      {"~друг/Сказка", std::nullopt},
  };
  for (const auto& c : cases) {
    const gamedata::Result<fs::path> parsed = ParseBuildTarget(c.typed, home);
    ASSERT_EQ(parsed.ok(), c.target.has_value()) << c.typed;
    if (c.target) {
      EXPECT_EQ(*parsed, *c.target) << c.typed;
    }
  }
}

TEST(BuiltPlayer, ItsLibrariesResolveInsideTheGame) {
  InstallationFixture fixture;
  fixture.AddProject("Сказка", {"Пролог"});
  testing_support::TempFolder out;
  // A real player binary and Qt's plugins folder are used here, so the build copies real libraries
  // and plugins.
  BuildSource source{fixture.folder / "Игры/Сказка", "Сказка", RAZVILKA_PLAYER,
                     QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString(),
                     fixture.folder / "Игры"};
  const fs::path target = out / "Сказка";
  std::atomic<bool> cancel{false};
  ASSERT_TRUE(BuildGameFolder(
                  source, target, [](const BuildProgress&) {}, cancel)
                  .ok());
  for (const std::string_view plugin : kPlayerPlugins) {
    EXPECT_TRUE(fs::is_regular_file(target / "plugins" / std::string(plugin))) << plugin;
  }
  EXPECT_TRUE(fs::is_regular_file(target / "qt.conf"));

  // Sonames allowed to resolve outside the game: the loader, the vDSO, the C runtime, and the X,
  // xcb, GL and DRM libraries of the machine.
  const std::regex outside_allowed(
      "ld-linux.*|linux-vdso.*|libX[A-Za-z0-9-]*\\.so.*|"
      "(libc|libm|libdl|libpthread|librt|libresolv|libutil|libxcb|libSM|libICE|libGL|libGLX|"
      "libGLdispatch|libEGL|libOpenGL|libdrm|libgbm)\\.so.*");
  const gamedata::Result<std::vector<LinkedLibrary>> linked =
      ListLinkedLibraries(target / "Запуск игры.exe");
  ASSERT_TRUE(linked.ok()) << linked.message();
  const std::vector<LinkedLibrary>& libraries = *linked;
  // Both counts must exceed ten, so the check cannot pass on a near-empty list.
  EXPECT_GT(libraries.size(), 10u);
  int inside = 0;
  for (const LinkedLibrary& library : libraries) {
    if (std::regex_match(library.soname, outside_allowed)) {
      continue;
    }
    // Every other library must resolve to the game's lib folder.
    EXPECT_EQ(library.path.parent_path(), target / "lib") << library.soname;
    ++inside;
  }
  EXPECT_GT(inside, 10);
  // The sound library is the machine's own, opened while the game runs.
  for (const auto& entry : fs::directory_iterator(target / "lib")) {
    // rfind at position 0 is a prefix test: no file in lib may start with libSDL2.
    EXPECT_EQ(entry.path().filename().string().rfind("libSDL2", 0), std::string::npos)
        << entry.path();
  }

  // The player and every library that had a search path of its own look
  // beside themselves.
  std::vector<fs::path> binaries = {target / "Запуск игры.exe"};
  for (const auto& entry : fs::directory_iterator(target / "lib")) {
    // Only libraries that carry run path strings are checked below.
    if (!FindRunPathStrings(entry.path()).empty()) {
      binaries.push_back(entry.path());
    }
  }
  // Search paths of the copied libraries point beside them.
  for (const fs::path& library : binaries) {
    for (const RunPathString& run_path : FindRunPathStrings(library)) {
      std::FILE* file = std::fopen(library.c_str(), "rb");
      // Reads run_path.length bytes at the recorded offset. Building the string from c_str then
      // stops at the first zero byte, so any padding after the run path is ignored.
      std::string text(run_path.length, '\0');
      std::fseek(file, static_cast<long>(run_path.offset), SEEK_SET);
      ASSERT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
      std::fclose(file);
      EXPECT_EQ(std::string(text.c_str()),
                library.filename() == "Запуск игры.exe" ? "$ORIGIN/lib" : "$ORIGIN");
    }
  }
}

}  // namespace
}  // namespace editor
