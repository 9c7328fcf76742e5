#include "game_build.h"

#include <elf.h>
#include <sys/stat.h>

#include <QLibraryInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <regex>

#include "file_size_limit.h"
#include "gamedata/file_io.h"
#include "installation_fixture.h"
#include "player_runtime.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using gamedata::Status;

// Every file under a folder with its bytes; folders as "<folder>".
std::map<std::string, std::string> Contents(const fs::path& root) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    if (entry.is_symlink()) {
      contents[relative] = "<link>";
    } else if (entry.is_directory()) {
      contents[relative] = "<folder>";
    } else {
      std::FILE* file = std::fopen(entry.path().c_str(), "rb");
      std::string bytes;
      char buffer[4096];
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
    fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
    const std::string game = "Игры/Сказка/";
    fixture.folder.WriteBytes(game + "Запуск игры.exe", "#!/bin/sh\nexit 0\n");
    fixture.folder.WriteBytes(game + "меню/фон.jpg", editor_testing::JpegBytes(800, 600));
    fixture.folder.WriteBytes(game + "звуки/фон.mp3", "");
    fixture.folder.WriteText(game + "Настройки.ini", "[вывод]\r\nочкитекст=Золото:\r\n");
    fixture.folder.WriteText(game + "игра.ini", "[игра]\r\nсохранение=2\r\n");
    fixture.folder.WriteBytes(game + ".Кадры.txt.a1b2c3", "leftover");
    source.game_folder = fixture.folder / "Игры/Сказка";
    source.game_name = "Сказка";
    source.player = fixture.folder / "Системная/исполнительный.exe";
    source.projects_folder = fixture.folder / "Игры";
    fs::permissions(source.player, fs::perms::owner_exec, fs::perm_options::add);
  }

  Status Build(const fs::path& target) {
    progress_reports = 0;
    return BuildGameFolder(
        source, target,
        [this](const BuildProgress& progress) {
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
  // The author's test save and hidden temporaries stay behind.
  EXPECT_FALSE(fs::exists(target / "игра.ini"));
  EXPECT_FALSE(fs::exists(target / ".Кадры.txt.a1b2c3"));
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
  EXPECT_GE(progress_reports, static_cast<int>(last.files_total));
}

TEST_F(GameBuildTest, LinksInTheGameFolderAreNotFollowed) {
  fixture.folder.WriteText("секрет/пароль.txt", "12345");
  fs::create_symlink(fixture.folder / "секрет", source.game_folder / "Кадры/Тайник");
  fs::create_symlink(fixture.folder / "секрет/пароль.txt",
                     source.game_folder / "звуки/нажатие.mp3");
  const fs::path target = out / "игра";
  ASSERT_TRUE(Build(target).ok());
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
  for (const char* extra : {"игра.ini", ".Кадры.txt.a1b2c3", "Запуск игры.exe"}) {
    game.erase(extra);
  }
  EXPECT_EQ(built, game);
}

TEST_F(GameBuildTest, AFolderThatIsNoGameKeepsItsOwnFiles) {
  out.WriteText("папка/Кадры/чужое.txt", "не трогать");
  ASSERT_TRUE(Build(out / "папка").ok());
  EXPECT_EQ(out.ReadText("папка/Кадры/чужое.txt"), "не трогать");
}

TEST_F(GameBuildTest, AReadOnlyTargetIsReportedAndNothingIsClaimed) {
  fs::create_directories(out / "только чтение");
  fs::permissions(out / "только чтение", fs::perms::owner_read | fs::perms::owner_exec);
  const Status built = Build(out / "только чтение");
  EXPECT_FALSE(built.ok());
  EXPECT_NE(built.message().find("только чтение"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(out / "только чтение"));

  // A file of an earlier build that was made read-only is not overwritten.
  ASSERT_TRUE(Build(out / "игра").ok());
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
  fixture.folder.WriteBytes("Игры/Сказка/Кадры/Глава/фон.mp3", std::string(3 << 20, 'm'));
  const Status built = BuildGameFolder(
      source, out / "игра",
      [this](const BuildProgress& progress) {
        if (progress.files_done >= 2) {
          cancel = true;
        }
      },
      cancel);
  EXPECT_FALSE(built.ok());
  EXPECT_EQ(built.message(), BuildCancelledMessage(out / "игра"));
  EXPECT_LT(Contents(out / "игра").size(), Contents(source.game_folder).size());
}

TEST(BuildTarget, TheDefaultLiesInTheHomeFolderAndTypedPathsMustBeFull) {
  const fs::path home = "/home/автор";
  EXPECT_EQ(DefaultBuildTarget(home, "Сказка"), fs::path("/home/автор/Текстовые игры/Сказка"));
  fs::path target;
  ASSERT_TRUE(ParseBuildTarget("~/Игры/Сказка/ ", home, &target).ok());
  EXPECT_EQ(target, fs::path("/home/автор/Игры/Сказка"));
  ASSERT_TRUE(ParseBuildTarget("/tmp/a/../b", home, &target).ok());
  EXPECT_EQ(target, fs::path("/tmp/b"));
  EXPECT_FALSE(ParseBuildTarget("", home, &target).ok());
  EXPECT_FALSE(ParseBuildTarget("Игры/Сказка", home, &target).ok());
  EXPECT_FALSE(ParseBuildTarget("~друг/Сказка", home, &target).ok());
}

TEST(PlayerRuntime, LddOutputAndSystemLibraries) {
  const auto libraries = ParseLddOutput(
      "\tlinux-vdso.so.1 (0x00007ffd)\n"
      "\tlibQt6Core.so.6 => /lib/x86_64-linux-gnu/libQt6Core.so.6 (0x00007f)\n"
      "\tlibgone.so.2 => not found\n"
      "\t/lib64/ld-linux-x86-64.so.2 (0x00007f)\n");
  ASSERT_EQ(libraries.size(), 4u);
  EXPECT_EQ(libraries[1].soname, "libQt6Core.so.6");
  EXPECT_EQ(libraries[1].path, fs::path("/lib/x86_64-linux-gnu/libQt6Core.so.6"));
  EXPECT_TRUE(libraries[2].path.empty());
  EXPECT_EQ(libraries[3].soname, "ld-linux-x86-64.so.2");
  for (const char* system : {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2", "linux-vdso.so.1",
                             "libX11.so.6", "libxcb.so.1", "libGLX.so.0", "libEGL.so.1"}) {
    EXPECT_TRUE(IsSystemLibrary(system)) << system;
  }
  for (const char* carried : {"libQt6Core.so.6", "libxcb-icccm.so.4", "libstdc++.so.6",
                              "libSDL2-2.0.so.0", "libcap.so.2", "libmd4c.so.0"}) {
    EXPECT_FALSE(IsSystemLibrary(carried)) << carried;
  }
  EXPECT_EQ(OwnRunPath(9), std::string("$ORIGIN\0\0", 9));
  EXPECT_EQ(OwnRunPath(7), "$ORIGIN");
  EXPECT_FALSE(OwnRunPath(6).has_value());
  EXPECT_FALSE(OwnRunPath(4).has_value());
}

// A minimal 64-bit ELF file: one loaded segment, from the file's start at
// `kElfBase`, holding a dynamic section at `kDynamicOffset` with the given
// entries and, after it, the string table "\0/opt/lib\0".
constexpr std::uint64_t kElfBase = 0x400000;
constexpr std::uint64_t kDynamicOffset = sizeof(Elf64_Ehdr) + 2 * sizeof(Elf64_Phdr);

std::string ElfWithDynamicEntries(const std::vector<Elf64_Dyn>& entries) {
  const std::uint64_t dynamic_size = entries.size() * sizeof(Elf64_Dyn);
  const std::string strings("\0/opt/lib\0", 10);
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_phoff = sizeof(Elf64_Ehdr);
  header.e_phentsize = sizeof(Elf64_Phdr);
  header.e_phnum = 2;
  Elf64_Phdr segments[2]{};
  segments[0].p_type = PT_LOAD;
  segments[0].p_vaddr = kElfBase;
  segments[0].p_filesz = kDynamicOffset + dynamic_size + strings.size();
  segments[1].p_type = PT_DYNAMIC;
  segments[1].p_offset = kDynamicOffset;
  segments[1].p_vaddr = kElfBase + kDynamicOffset;
  segments[1].p_filesz = dynamic_size;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(segments), sizeof segments);
  bytes.append(reinterpret_cast<const char*>(entries.data()), dynamic_size);
  return bytes + strings;
}

TEST(PlayerRuntime, SearchPathsAreReadOnlyFromInsideTheStringTable) {
  // The string table follows the six entries of the first case.
  const std::uint64_t table = kElfBase + kDynamicOffset + 6 * sizeof(Elf64_Dyn);
  const auto entry = [](Elf64_Sxword tag, std::uint64_t value) {
    Elf64_Dyn dyn{};
    dyn.d_tag = tag;
    dyn.d_un.d_val = value;
    return dyn;
  };
  struct Case {
    const char* name;
    std::vector<Elf64_Dyn> entries;
    std::size_t found;
  };
  const Case cases[] = {
      {"a run path, and search paths at and past the table's end",
       {entry(DT_STRTAB, table), entry(DT_STRSZ, 10), entry(DT_RUNPATH, 1), entry(DT_RPATH, 10),
        entry(DT_RPATH, 100), entry(DT_NULL, 0)},
       1},
      {"a string table outside every loaded segment",
       {entry(DT_STRTAB, 0x900000), entry(DT_STRSZ, 10), entry(DT_RUNPATH, 1), entry(DT_NULL, 0)},
       0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const fs::path file = fs::path(testing::TempDir()) / "run_path.elf";
    const std::string bytes = ElfWithDynamicEntries(test.entries);
    ASSERT_FALSE(gamedata::WriteFileAtomically(file, bytes));
    const auto found = FindRunPathStrings(file);
    ASSERT_EQ(found.size(), test.found);
    if (test.found > 0) {
      EXPECT_EQ(found[0].offset, table - kElfBase + 1);
      EXPECT_EQ(found[0].length, 8u);
    }
    // Cut short within its segment headers, the file gives no search path it does not hold.
    ASSERT_FALSE(gamedata::WriteFileAtomically(file, bytes.substr(0, 100)));
    EXPECT_TRUE(FindRunPathStrings(file).empty());
  }
}

TEST(PlayerRuntime, LaunchersStartThePlayerBesideThem) {
  EXPECT_NE(LauncherScript().find("cd \"$(dirname \"$0\")\""), std::string::npos);
  EXPECT_NE(LauncherScript().find("exec \"./Запуск игры.exe\""), std::string::npos);
  const std::string entry = LauncherEntry("Сказка");
  EXPECT_NE(entry.find("Name=Сказка\n"), std::string::npos);
  EXPECT_NE(entry.find(" %k\n"), std::string::npos);
  EXPECT_EQ(QtConf(), "[Paths]\nPrefix=.\nPlugins=plugins\n");
}

// The editor's real player: what ldd reports for it in a built game resolves
// inside the game, but for the C library, the loader and the X and GL client
// libraries.
TEST(BuiltPlayer, ItsLibrariesResolveInsideTheGame) {
  InstallationFixture fixture;
  fixture.AddProject("Сказка", {"Пролог"});
  testing_support::TempFolder out;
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

  const std::regex outside_allowed(
      "ld-linux.*|linux-vdso.*|libX[A-Za-z0-9-]*\\.so.*|"
      "(libc|libm|libdl|libpthread|librt|libresolv|libutil|libxcb|libSM|libICE|libGL|libGLX|"
      "libGLdispatch|libEGL|libOpenGL|libdrm|libgbm)\\.so.*");
  std::vector<LinkedLibrary> libraries;
  ASSERT_TRUE(ListLinkedLibraries(target / "Запуск игры.exe", &libraries).ok());
  EXPECT_GT(libraries.size(), 10u);
  int inside = 0;
  for (const LinkedLibrary& library : libraries) {
    if (std::regex_match(library.soname, outside_allowed)) {
      continue;
    }
    EXPECT_EQ(library.path.parent_path(), target / "lib") << library.soname;
    ++inside;
  }
  EXPECT_GT(inside, 10);

  // The player and every library that had a search path of its own look
  // beside themselves.
  std::vector<fs::path> binaries = {target / "Запуск игры.exe"};
  for (const auto& entry : fs::directory_iterator(target / "lib")) {
    if (!FindRunPathStrings(entry.path()).empty()) {
      binaries.push_back(entry.path());
    }
  }
  // Search paths of the copied libraries point beside them.
  for (const fs::path& library : binaries) {
    for (const RunPathString& run_path : FindRunPathStrings(library)) {
      std::FILE* file = std::fopen(library.c_str(), "rb");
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
