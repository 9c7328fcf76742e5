// A game is a folder anyone can send. Whatever stands in it under a game
// file's name, the player neither waits on it, nor reads outside the folder,
// nor grows without bound: each case ends in the documented default.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "player/core/audio_slot.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

namespace fs = std::filesystem;
using player_testing::GameFixture;
using testing_support::TempFolder;

// Replaces the file with a named pipe. Opening a pipe to read waits for a writer, so any read that
// skips a file-type check would hang the test.
void MakeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// Extends the file without writing data, so on most file systems 64 GiB costs almost no disk, yet
// reading it whole would exhaust memory.
void MakeSparse(const fs::path& path, std::int64_t size) {
  ASSERT_EQ(::truncate(path.c_str(), size), 0) << path;
}

// What one frame's record says when it is read: a point for entering it.
const char kPointRecord[] = "[действия]\nочки=0\n[диалог]\nдиалог=прочитано\n";

// One hostile layout: make changes the fixture before start-up, and check inspects the session
// after NewGame. operator<< names the case in test output.
struct HostileCase {
  const char* what;
  std::function<void(GameFixture& game, const TempFolder& outside)> make;
  std::function<void(GameSession& session, GameFixture& game)> check;

  friend std::ostream& operator<<(std::ostream& out, const HostileCase& c) { return out << c.what; }
};

// Frame А is frame 0, the frame NewGame enters.
fs::path FramePath(GameFixture& game, const char* file) {
  return game.folder / (std::string("Кадры/А/") + file);
}

// The outcome when frame А's record is refused: frame 0 is entered with no point added and an
// empty message.
void ExpectRecordIgnored(GameSession& s, GameFixture&) {
  EXPECT_EQ(s.current_frame(), 0);
  EXPECT_EQ(s.points(), 0);
  EXPECT_EQ(s.view().texts.message.lines.front(), "");
}

std::vector<HostileCase> HostileCases() {
  return {
      {"a FIFO as the frame record",
       [](GameFixture& g, const TempFolder&) { MakeFifo(FramePath(g, "диалог.ini")); },
       ExpectRecordIgnored},
      {"a sparse record of 64 GB",
       [](GameFixture& g, const TempFolder&) {
         g.SetDialog("А", kPointRecord);
         // The point record stays at the start of the file, yet the expected outcome is no point.
         // A file of this size must therefore be refused before its content is used.
         MakeSparse(FramePath(g, "диалог.ini"), std::int64_t{64} << 30);
       },
       ExpectRecordIgnored},
      {"a record linked from outside",
       [](GameFixture& g, const TempFolder& outside) {
         outside.WriteText("чужой.ini", kPointRecord);
         fs::remove(FramePath(g, "диалог.ini"));
         fs::create_symlink(outside / "чужой.ini", FramePath(g, "диалог.ini"));
       },
       ExpectRecordIgnored},
      {"a record linked from inside the game",
       [](GameFixture& g, const TempFolder&) {
         g.WriteFrameFile("Б", "диалог.ini", kPointRecord);
         // A relative link to another frame's record inside the game is followed, and its point
         // counts.
         fs::create_symlink("../Б/диалог.ini", FramePath(g, "диалог.ini"));
       },
       [](GameSession& s, GameFixture&) {
         EXPECT_EQ(s.points(), 1);
         EXPECT_EQ(s.view().texts.message.lines.front(), "прочитано");
       }},
      {"a frame folder linked from outside",
       [](GameFixture& g, const TempFolder& outside) {
         outside.WriteText("кадр/диалог.ini", kPointRecord);
         fs::remove_all(g.folder / "Кадры/А");
         // Here the whole frame folder, not a single file, links out of the game.
         fs::create_directory_symlink(outside / "кадр", g.folder / "Кадры/А");
       },
       ExpectRecordIgnored},
      {"a frame folder of many files",
       [](GameFixture& g, const TempFolder&) {
         // 1,100 empty files fill the frame folder, and the record is left only under a
         // capitalised name, so it must be found by a case-blind search of a large folder.
         for (int i = 0; i < 1100; ++i) {
           g.WriteFrameBytes("А", "лишний " + std::to_string(i) + ".txt", "");
         }
         g.WriteFrameFile("А", "ДИАЛОГ.INI", kPointRecord);
         fs::remove(FramePath(g, "диалог.ini"));
       },
       [](GameSession& s, GameFixture&) {
         EXPECT_EQ(s.points(), 1);  // found all the same, whatever its letter case
         EXPECT_EQ(s.view().texts.message.lines.front(), "прочитано");
       }},
      {"a record spelt in capitals",
       [](GameFixture& g, const TempFolder&) {
         fs::remove(FramePath(g, "диалог.ini"));
         g.WriteFrameFile("А", "ДИАЛОГ.INI", kPointRecord);
       },
       [](GameSession& s, GameFixture&) { EXPECT_EQ(s.points(), 1); }},
      {"a record under its own spelling beside one in capitals",
       [](GameFixture& g, const TempFolder&) {
         // Beside the exact name stand two spellings whose очки=2 would each take a point. Only
         // the exact name is read, giving one point.
         g.WriteFrameFile("А", "ДИАЛОГ.INI", "[действия]\nочки=2\n");
         g.WriteFrameFile("А", "Диалог.ini", "[действия]\nочки=2\n");
         g.SetDialog("А", kPointRecord);
       },
       [](GameSession& s, GameFixture&) { EXPECT_EQ(s.points(), 1); }},
      {"a FIFO as the frame sound",
       [](GameFixture& g, const TempFolder&) { MakeFifo(FramePath(g, "звук.mp3")); },
       [](GameSession&, GameFixture& g) {
         // The pipe is never handed to the audio sink, and the sound slot stays empty.
         EXPECT_EQ(g.audio.Playing(kFrameSoundSlot), "");
         for (const auto& file : g.audio.files) {
           EXPECT_NE(file.filename(), "звук.mp3");
         }
       }},
      {"a FIFO as the frame music",
       [](GameFixture& g, const TempFolder&) { MakeFifo(FramePath(g, "фон.mp3")); },
       [](GameSession& s, GameFixture& g) {
         EXPECT_EQ(g.audio.PlayCount(kFrameMusicSlot), 0);
         // The music is neither played nor remembered, so music_path stays empty.
         EXPECT_EQ(s.music_path(), "");
       }},
      {"music linked from outside",
       [](GameFixture& g, const TempFolder& outside) {
         outside.WriteBytes("music.mp3", "music");
         fs::remove(FramePath(g, "фон.mp3"));
         fs::create_symlink(outside / "music.mp3", FramePath(g, "фон.mp3"));
       },
       [](GameSession& s, GameFixture& g) {
         EXPECT_EQ(g.audio.PlayCount(kFrameMusicSlot), 0);
         EXPECT_EQ(s.music_path(), "");
       }},
      {"a FIFO as the background picture",
       [](GameFixture& g, const TempFolder&) { MakeFifo(FramePath(g, "фон.jpg")); },
       [](GameSession& s, GameFixture&) { EXPECT_FALSE(s.view().background_picture); }},
      {"a FIFO as an object picture",
       [](GameFixture& g, const TempFolder&) {
         // Two image objects, the first backed by a FIFO. Only the second, at x 7, is expected in
         // the view.
         g.WriteFrameFile("А", "Глубина объектов.ini", "[Глубина объектов]\n1=image\n2=image\n");
         g.WriteFrameFile("А", "Графические_объекты.ini", "[0]\nактив=1\n[1]\nактив=1\nx=7\n");
         MakeFifo(FramePath(g, "Изображение_0.jpg"));
         g.WriteFrameBytes("А", "Изображение_1.jpg", "");
       },
       [](GameSession& s, GameFixture&) {
         ASSERT_EQ(s.view().objects.size(), 1u);
         EXPECT_EQ(s.view().objects[0].object.x, 7);
       }},
      {"a FIFO as the variable list",
       [](GameFixture& g, const TempFolder&) {
         g.WriteFrameFile("А", "переменные.ini", "[x]\nзначение=1\nдействие=6\n");
         // With the variable list a FIFO, the frame's assignment of 1 to x is not applied and the
         // first value stays empty.
         MakeFifo(g.folder / "Переменные.txt");
       },
       [](GameSession& s, GameFixture&) { EXPECT_EQ(s.values()[0], ""); }},
      {"a FIFO as a random list",
       [](GameFixture& g, const TempFolder&) { MakeFifo(FramePath(g, "Рандом_Ответ 1.txt")); },
       [](GameSession& s, GameFixture&) {
         // A FIFO random list behind answer 1 makes clicking that answer present no new frame.
         const int before = s.presentation_count();
         s.ClickAnswer(1);
         EXPECT_EQ(s.presentation_count(), before);
       }},
  };
}

class HostileGame : public player_testing::SessionTest,
                    public testing::WithParamInterface<HostileCase> {
 protected:
  TempFolder outside;
};

// Every case starts from frames А and Б and one variable x, and applies its change before Start.
TEST_P(HostileGame, EndsInTheDefault) {
  game.SetFrames({"А", "Б"});
  game.SetVariables({"x"});
  GetParam().make(game, outside);
  GameSession& s = game.Start();
  s.NewGame();
  // Frame 0 must still be entered however its files are broken, and only then is the case's check
  // run.
  ASSERT_EQ(s.screen(), Screen::kFrame);
  GetParam().check(s, game);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileGame, testing::ValuesIn(HostileCases()));

// A FIFO frame list reads as no frames: one message at start-up, and the menu still activates.
TEST(HostileFrameList, AFifoIsNoFrameList) {
  GameFixture game;
  MakeFifo(game.folder / "Кадры.txt");
  GameSession& s = game.Start();
  EXPECT_TRUE(s.frames().empty());
  ASSERT_EQ(game.messages.shown.size(), 1u);
  EXPECT_TRUE(s.MenuActivated());
}

class HostileSave : public player_testing::SessionTest {
 protected:
  void SetUp() override {
    game.SetFrames({"А", "Б"});
    // Frame А adds a point on entry, so points from a save can be told apart from a fresh game.
    game.SetDialog("А", "[действия]\nочки=0\n");
  }
  fs::path SavePath() { return game.folder / "игра.ini"; }
  TempFolder outside;
};

TEST_F(HostileSave, AFifoLoadsAsNoSaveAndIsReplacedBySaving) {
  MakeFifo(SavePath());
  GameSession& s = game.Start();
  s.NewGame();
  s.ReturnToMenu();
  s.Load();  // no saved game: the second line
  EXPECT_EQ(s.current_frame(), 1);
  s.ReturnToMenu();
  s.Save();
  EXPECT_EQ(game.messages.shown.back(), "Игра успешно сохранена!");
  // symlink_status looks at the entry itself, so the FIFO must have been replaced by a regular
  // file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath())));
  EXPECT_NE(game.folder.ReadText("игра.ini").find("сохранение=1\r\n"), std::string::npos);
}

TEST_F(HostileSave, ALinkOutIsNeitherReadNorWrittenThrough) {
  // репа is the save key the tests read back as points: 99 here, 5 in the next test.
  const std::string secret = "[игра]\r\nсохранение=0\r\nрепа=99\r\n[чужое]\r\nпароль=секрет\r\n";
  outside.WriteText("чужой.ini", secret);
  fs::create_symlink(outside / "чужой.ini", SavePath());
  GameSession& s = game.Start();
  s.NewGame();
  s.ReturnToMenu();
  s.Load();
  EXPECT_EQ(s.points(), 0);  // not the 99 outside
  s.ReturnToMenu();
  s.Save();
  EXPECT_EQ(game.messages.shown.back(), "Игра успешно сохранена!");
  // Saving puts a file of its own in place of the link and leaves the outside target byte for byte
  // as it was.
  EXPECT_FALSE(fs::is_symlink(SavePath()));
  EXPECT_EQ(game.folder.ReadText("игра.ini").find("секрет"), std::string::npos);
  EXPECT_EQ(outside.ReadText("чужой.ini"), secret);
}

TEST_F(HostileSave, ALinkInsideTheGameIsReadButReplacedOnSaving) {
  game.folder.WriteText("другая.ini", "[игра]\r\nсохранение=0\r\nрепа=5\r\n[своё]\r\nk=v\r\n");
  // A link inside the game is read for loading. Saving keeps the unknown section [своё] but writes
  // a new игра.ini, leaving другая.ini without the saved variables.
  fs::create_symlink("другая.ini", SavePath());
  GameSession& s = game.Start();
  s.Load();
  EXPECT_EQ(s.points(), 5);
  s.ReturnToMenu();
  s.Save();
  EXPECT_FALSE(fs::is_symlink(SavePath()));
  EXPECT_NE(game.folder.ReadText("игра.ini").find("[своё]\r\nk=v\r\n"), std::string::npos);
  EXPECT_EQ(game.folder.ReadText("другая.ini").find("[Переменные]"), std::string::npos);
}

TEST_F(HostileSave, AnOversizeSaveLoadsAsNoneAndIsNotWrittenOver) {
  game.folder.WriteText("игра.ini", "[игра]\r\nсохранение=0\r\nрепа=5\r\n");
  // The readable text stays at the start, but at 64 GiB the file is loaded as no save. Saving
  // refuses to replace it and shows the write failure, and the size is unchanged.
  MakeSparse(SavePath(), std::int64_t{64} << 30);
  GameSession& s = game.Start();
  s.Load();
  EXPECT_EQ(s.points(), 0);
  s.ReturnToMenu();
  s.Save();
  EXPECT_EQ(game.messages.shown.back(), "Unable to write to " + SavePath().string());
  EXPECT_EQ(fs::file_size(SavePath()), std::uintmax_t{64} << 30);
}

TEST_F(HostileSave, TemporaryFilesOfAKilledSaveGoAtTheNextSave) {
  // A leftover temporary file, named as a dot, the save's name and a suffix, is removed by the
  // next save.
  game.folder.WriteBytes(".игра.ini.Zx81Qa", "[игра]\r\nсохран");
  GameSession& s = game.Start();
  s.Save();
  EXPECT_FALSE(fs::exists(game.folder / ".игра.ini.Zx81Qa"));
  EXPECT_TRUE(fs::exists(SavePath()));
}

// A frame that adds a variable to itself doubles it on every visit; the
// value stops at 65,536 characters, so memory and the saved game stay small.
TEST_F(HostileSave, AVariableAddedToItselfStopsGrowing) {
  game.SetVariables({"x"});
  game.WriteFrameFile("А", "переменные.ini", "[x]\nзначение=ab\nдействие=6\n");
  game.WriteFrameFile("Б", "переменные.ini", "[x]\nзначение=?x?\nдействие=2\n");
  GameSession& s = game.Start();
  s.NewGame();
  // Each visit to Б doubles x, starting from "ab". After 15 visits it reaches 2 × 2^15 = 65,536
  // characters, and the remaining 25 visits must leave it there.
  for (int visit = 0; visit < 40; ++visit) {
    s.SelectFrame(1);
  }
  EXPECT_EQ(s.values()[0].size(), 65536u);
  s.ReturnToMenu();
  s.Save();
  // The save stays under 70,000 bytes: the capped value plus the rest of the file.
  EXPECT_LT(fs::file_size(SavePath()), 70000u);
}

}  // namespace
}  // namespace player
