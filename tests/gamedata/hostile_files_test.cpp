// Game folders come from anyone: special files, links out of the folder and
// huge files must read as missing or unreadable, at once and without harm.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "gamedata/file_io.h"
#include "gamedata/frame_record.h"
#include "gamedata/game_folder.h"
#include "gamedata/game_settings.h"
#include "gamedata/ini_file.h"
#include "tests/support/temp_folder.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A Unix socket bound at `path`; closed at once, its file stays.
void MakeSocket(const fs::path& path) {
  // A stream socket is enough, since only the file that bind creates is needed.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  // sun_path must hold the name plus its terminating NUL, hence a strict less-than.
  ASSERT_LT(name.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// Every case places its entry at this path inside the game folder.
constexpr std::string_view kEntry = "Кадры/А/диалог.ini";
const std::string kRecord = "[действия]\r\nочки=0\r\n";

// Each kind of entry a game folder may hold under a file's name: whether the
// bare reader reads it (a regular file at its end), and whether the game may.
struct EntryCase {
  // what is the case's label, printed by operator<< in test output.
  const char* what;
  // make builds the entry at kEntry. Some cases also use the outside folder for a link target.
  std::function<void(const TempFolder& game, const TempFolder& outside)> make;
  bool regular;
  bool readable_by_game;

  friend std::ostream& operator<<(std::ostream& out, const EntryCase& c) { return out << c.what; }
};

std::vector<EntryCase> EntryCases() {
  // Replaces kEntry with a symbolic link to target.
  const auto link = [](const TempFolder& game, const fs::path& target) {
    fs::create_symlink(target, game / kEntry);
  };
  return {
      {"a regular file",
       [](const TempFolder& game, const TempFolder&) { game.WriteText(kEntry, kRecord); }, true,
       true},
      {"a FIFO",
       [](const TempFolder& game, const TempFolder&) {
         // A FIFO is not a regular file, so neither reader may open it. Opening one for reading
         // could also block.
         ASSERT_EQ(::mkfifo((game / kEntry).c_str(), 0644), 0);
       },
       false, false},
      {"a socket", [](const TempFolder& game, const TempFolder&) { MakeSocket(game / kEntry); },
       false, false},
      {"a link to a device",
       [link](const TempFolder& game, const TempFolder&) { link(game, "/dev/zero"); }, false,
       false},
      {"a folder",
       [](const TempFolder& game, const TempFolder&) { fs::create_directories(game / kEntry); },
       false, false},
      {"a link out of the game",
       [link](const TempFolder& game, const TempFolder& outside) {
         // The target is a regular file, so the bare reader follows the link, but the game refuses
         // it because it lies outside.
         outside.WriteText("secret.ini", kRecord);
         link(game, outside / "secret.ini");
       },
       true, false},
      {"a relative link climbing out",
       [link](const TempFolder& game, const TempFolder& outside) {
         outside.WriteText("secret.ini", kRecord);
         // The target is turned into a path relative to the entry's folder, so it climbs out
         // through "..".
         link(game, fs::relative(outside / "secret.ini", (game / kEntry).parent_path()));
       },
       true, false},
      {"a link inside the game",
       [link](const TempFolder& game, const TempFolder&) {
         game.WriteText("Кадры/Б/диалог.ini", kRecord);
         // The target resolves to Кадры/Б/диалог.ini, which is still inside the game folder, so
         // both readers accept it.
         link(game, "../Б/диалог.ini");
       },
       true, true},
      {"a dangling link",
       [link](const TempFolder& game, const TempFolder&) { link(game, "nowhere.ini"); }, false,
       false},
      {"a file in a linked folder outside",
       [](const TempFolder& game, const TempFolder& outside) {
         outside.WriteText("кадр/диалог.ini", kRecord);
         // SetUp created Кадры/А as an empty folder. It is removed so the folder link can take its
         // name.
         fs::remove(game / "Кадры/А");
         // The final name is not a link here, but a folder on its path leads outside, and the game
         // still refuses the file.
         fs::create_directory_symlink(outside / "кадр", game / "Кадры/А");
       },
       true, false},
  };
}

class HostileEntry : public testing::TestWithParam<EntryCase> {
 protected:
  void SetUp() override {
    // The parent folder is made before make runs, because every case puts its entry inside it.
    fs::create_directories(game / "Кадры/А");
    GetParam().make(game, outside);
  }
  TempFolder game;
  TempFolder outside;
};

TEST_P(HostileEntry, IsReadOnlyWhenItIsTheGamesOwnRegularFile) {
  const GameFolder folder(game.path());
  const fs::path entry = game / kEntry;
  // GameFolder::Readable applies both rules: the entry must be a regular file and must lie within
  // the game folder.
  EXPECT_EQ(folder.Readable(entry).has_value(), GetParam().readable_by_game);
  // Reading returns at once; what is no regular file reads as missing.
  EXPECT_EQ(ReadFileBytes(entry).has_value(), GetParam().regular);
  // DialogRecord::Load reads points rule 0 from kRecord for every regular entry, even one outside
  // the game. Anything else falls back to 1.
  EXPECT_EQ(DialogRecord::Load(entry).points_rule, GetParam().regular ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileEntry, testing::ValuesIn(EntryCases()));

TEST(HostileFolder, ASpecialFrameListIsNoFrameList) {
  TempFolder game;
  // A FIFO named Кадры.txt must count as a missing frame list, and loading it must not wait on the
  // FIFO.
  ASSERT_EQ(::mkfifo((game / "Кадры.txt").c_str(), 0644), 0);
  const GameFolder folder(game.path());
  EXPECT_TRUE(FrameListMissing(folder));
  EXPECT_TRUE(FrameList::Load(folder).empty());
}

TEST(HostileFolder, GameFilesLinkedFromOutsideReadAsMissing) {
  TempFolder game;
  TempFolder outside;
  outside.WriteLines("Кадры.txt", {"Чужой"});
  outside.WriteLines("Переменные.txt", {"чужая"});
  outside.WriteText("Настройки.ini", "[вывод]\r\nочкитекст=Чужие:\r\n");
  for (const char* name : {"Кадры.txt", "Переменные.txt", "Настройки.ini"}) {
    // Each fixed game file is a link to a file outside the game folder.
    fs::create_symlink(outside / name, game / name);
  }
  const GameFolder folder(game.path());
  EXPECT_TRUE(FrameListMissing(folder));
  EXPECT_TRUE(FrameList::Load(folder).empty());
  EXPECT_TRUE(LoadVariableNames(folder).empty());
  // The linked settings are ignored, so the default caption "Очки:" is returned rather than
  // "Чужие:".
  EXPECT_EQ(GameSettings::Load(folder).points_caption, "Очки:");
}

// "/games/игра2" begins with "/games/игра" but lies outside it.
TEST(HostileFolder, ASiblingFolderWhoseNameBeginsLikeTheGamesIsOutside) {
  TempFolder place;
  place.WriteText("игра/Кадры.txt", "А\r\n");
  place.WriteText("игра2/секрет.ini", "[s]\r\nk=1\r\n");
  // Both a file link and a folder link lead into the sibling folder.
  fs::create_symlink(place / "игра2/секрет.ini", place / "игра/ссылка.ini");
  fs::create_directory_symlink(place / "игра2", place / "игра/кадр");
  const GameFolder folder(place / "игра");
  // Containment is decided by path components, not by comparing string prefixes.
  EXPECT_FALSE(folder.Readable(place / "игра/ссылка.ini").has_value());
  EXPECT_FALSE(folder.HoldsFolder(place / "игра/кадр"));
  EXPECT_FALSE(folder.HoldsFolder(place / "игра2"));
  // HoldsFolder is true for the game folder itself.
  EXPECT_TRUE(folder.HoldsFolder(place / "игра"));
  EXPECT_TRUE(folder.Readable(place / "игра/Кадры.txt").has_value());
  // Readable accepts only files, not the game folder itself.
  EXPECT_FALSE(folder.Readable(place / "игра").has_value());  // the folder is no file
}

TEST(HostileFolder, AGameFolderReachedThroughALinkReadsItsOwnFiles) {
  TempFolder place;
  place.WriteBytes("игра/Кадры.txt", "А\r\n");
  // The game root is itself a link.
  fs::create_directory_symlink(place / "игра", place / "ярлык");
  const GameFolder folder(place / "ярлык");
  // A link as the root does not make the files beneath it count as outside.
  EXPECT_EQ(FrameList::Load(folder).size(), 1);
}

TEST(FileIo, ReadingRefusesWhatIsNoRegularFileOrTooLarge) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  EXPECT_EQ(ReadFileBytes(dir / "fifo"), std::nullopt);
  EXPECT_EQ(ReadFileBytes("/dev/zero"), std::nullopt);
  // The bare reader also refuses a device and a folder.
  EXPECT_EQ(ReadFileBytes(dir.path()), std::nullopt);
  dir.WriteBytes("ten", "0123456789");
  // The size limit is inclusive: 10 bytes pass a limit of 10 and fail a limit of 9.
  EXPECT_EQ(ReadFileBytes(dir / "ten", 10), "0123456789");
  EXPECT_EQ(ReadFileBytes(dir / "ten", 9), std::nullopt);
  // OpenRegularFile returns -1 for a FIFO instead of a descriptor.
  const int fd = OpenRegularFile(dir / "fifo", 100);
  EXPECT_EQ(fd, -1);
}

TEST(FileIo, AWriteReplacesALinkInsteadOfWritingThroughIt) {
  TempFolder dir;
  TempFolder outside;
  outside.WriteBytes("target.ini", "outside");
  ::chmod((outside / "target.ini").c_str(), 0444);
  fs::create_symlink(outside / "target.ini", dir / "игра.ini");
  ASSERT_TRUE(WriteFileAtomically(dir / "игра.ini", "saved").ok());
  // After the write, a regular file with the new content stands where the link was.
  EXPECT_FALSE(fs::is_symlink(dir / "игра.ini"));
  EXPECT_EQ(dir.ReadBytes("игра.ini"), "saved");
  // The link's target is unchanged.
  EXPECT_EQ(outside.ReadBytes("target.ini"), "outside");

  ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0644), 0);
  // A FIFO in the way is replaced by a regular file, and the write does not block on it.
  ASSERT_TRUE(WriteFileAtomically(dir / "fifo.ini", "x").ok());
  EXPECT_EQ(dir.ReadBytes("fifo.ini"), "x");
}

TEST(FileIo, LeftoverTemporariesOfTheFileAreRemoved) {
  TempFolder dir;
  dir.WriteBytes("игра.ini", "keep");
  // The pattern is a dot, the file's own name, a dot and six letters or digits.
  dir.WriteBytes(".игра.ini.Ab3dE9", "left by a killed save");
  dir.WriteBytes(".игра.ini.short", "not ours");
  dir.WriteBytes(".игра.ini.Ab3dE!", "not ours");
  dir.WriteBytes(".другой.ini.Ab3dE9", "another file's");
  // A folder and a link that match the pattern are kept.
  fs::create_directories(dir / ".игра.ini.Dir123");
  fs::create_symlink("игра.ini", dir / ".игра.ini.Lnk123");
  // A wrong-length suffix, a suffix holding "!", and a temporary belonging to another file are
  // kept too.
  RemoveLeftoverTemporaries(dir / "игра.ini");
  EXPECT_FALSE(fs::exists(dir / ".игра.ini.Ab3dE9"));
  for (const char* kept : {"игра.ini", ".игра.ini.short", ".игра.ini.Ab3dE!", ".другой.ini.Ab3dE9",
                           ".игра.ini.Dir123", ".игра.ini.Lnk123"}) {
    // symlink_status checks the entry itself, so the link counts as kept whatever it points to.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / kept))) << kept;
  }
}

TEST(FileIo, SavingRemovesWhatAKilledSaveLeftBehind) {
  TempFolder dir;
  // This name matches the pattern, as if a save had been killed before its rename.
  dir.WriteBytes(".игра.ini.q1W2e3", "[игра]\r\n");
  SavedGame save;
  ASSERT_TRUE(save.Write(dir / "игра.ini").ok());
  EXPECT_FALSE(fs::exists(dir / ".игра.ini.q1W2e3"));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) {
    ++entries;
  }
  // Only игра.ini is left, so SavedGame::Write also cleared the leftover and left no temporary of
  // its own.
  EXPECT_EQ(entries, 1);
}

TEST(TemporaryName, OnlyTheAtomicWritesOwnPatternIsTaken) {
  // ".x.zzzzzz" is the shortest accepted form: a one-character base and a six-character suffix.
  for (const char* name : {".диалог.ini.Ab12Cd", ".Кадры.txt.000000", ".x.zzzzzz"}) {
    EXPECT_TRUE(IsTemporaryName(name)) << name;
  }
  // Rejected are a missing leading dot, a four-character suffix and a hyphen in the suffix. Also
  // rejected are an empty base ("..Ab12Cd"), a missing separating dot, a bare ".Ab12Cd" and the
  // empty string.
  for (const char* name : {"диалог.ini.Ab12Cd", ".диалог.ini.Ab12", ".диалог.ini.Ab-2Cd",
                           "..Ab12Cd", ".диалог.iniAb12Cd", ".Ab12Cd", ""}) {
    EXPECT_FALSE(IsTemporaryName(name)) << name;
  }
}

}  // namespace
}  // namespace gamedata
