// The menu's save and load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "player/core/audio_slot.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

using player_testing::GameFixture;

// Three frames and one variable. Entering Пролог or Лес runs a points operation and sets answer 1
// to lead on, Лес changes деньги by 10, and Лес has background music.
class SaveLoadTest : public player_testing::SessionTest {
 protected:
  void SetUp() override {
    game.SetFrames({"Пролог", "Лес", "Река"});
    game.SetVariables({"деньги"});
    game.SetDialog("Пролог", "[действия]\nочки=0\nответ1=1\n");
    game.SetDialog("Лес", "[действия]\nочки=0\nответ1=2\n");
    game.WriteFrameFile("Лес", "переменные.ini", "[деньги]\nзначение=10\nдействие=2\n");
    game.WriteFrameBytes("Лес", "фон.mp3", "music");
  }
};

// The save holds frame 1, points 2 and деньги 10. Load restores them and presents Лес again, whose
// variable operation runs once more and gives 20, while the points stay at the saved 2.
TEST_F(SaveLoadTest, SavePlayOnLoadRestoresAndAppliesTheFrameOperationsOnceMore) {
  GameSession& s = game.Start();
  s.NewGame();
  s.ClickAnswer(1);  // Лес: points 2, деньги 10
  ASSERT_EQ(s.points(), 2);
  ASSERT_EQ(s.values()[0], "10");
  s.ReturnToMenu();
  s.Save();
  EXPECT_EQ(game.messages.shown.back(), "Игра успешно сохранена!");
  EXPECT_EQ(s.screen(), Screen::kMenu);

  s.Continue();      // Лес again: деньги 20, points stay
  s.ClickAnswer(1);  // Река: points 3
  s.ReturnToMenu();
  s.Load();
  EXPECT_EQ(s.screen(), Screen::kFrame);
  EXPECT_EQ(s.current_frame(), 1);
  EXPECT_EQ(s.points(), 2);
  EXPECT_EQ(s.values()[0], "20");  // the saved 10, plus the frame's 10 once more
  // The session keeps the music path relative to the game with backslashes; the audio device gets
  // the resolved file.
  EXPECT_EQ(s.music_path(), "Кадры\\Лес\\фон.mp3");
  EXPECT_EQ(game.audio.Playing(kFrameMusicSlot), "Лес/фон.mp3");
}

TEST_F(SaveLoadTest, SaveWritesTheFrameThePointsTheMusicAndEveryVariable) {
  GameSession& s = game.Start();
  s.NewGame();
  s.ClickAnswer(1);
  s.ReturnToMenu();
  s.Save();
  const std::string text = game.folder.ReadText("игра.ini");
  // The file starts with the frame index, the points under "репа" and the music path, then
  // numbered variables; lines end with CRLF and variable 1, which was never set, is written empty.
  EXPECT_EQ(text.rfind("[игра]\r\nсохранение=1\r\nрепа=2\r\nфоновая мелодия=Кадры\\Лес\\фон.mp3\r\n"
                       "[Переменные]\r\n0=10\r\n1=\r\n",
                       0),
            0u)
      << text;
  // The variables section runs to at least key 100 and includes unset ones.
  EXPECT_NE(text.find("100=\r\n"), std::string::npos);
}

// With no game played yet, the save stores frame -1, points 0 and no music.
TEST_F(SaveLoadTest, SaveBeforeAnyGameStoresMinusOne) {
  GameSession& s = game.Start();
  s.Save();
  EXPECT_NE(
      game.folder.ReadText("игра.ini").find("сохранение=-1\r\nрепа=0\r\nфоновая мелодия=\r\n"),
      std::string::npos);
}

// Loading frame -1 is refused with a message; nothing is presented and the menu stays.
TEST_F(SaveLoadTest, LoadingASaveOfMinusOneIsRefused) {
  GameSession& s = game.Start();
  s.Save();
  s.Load();
  EXPECT_EQ(s.screen(), Screen::kMenu);
  EXPECT_EQ(s.presentation_count(), 0);
  EXPECT_EQ(game.messages.shown.back().rfind("Такого кадра нет в игре", 0), 0u);
}

// A read-only save file gives exactly one message, and neither the file nor the session's frame,
// points or screen change.
TEST_F(SaveLoadTest, ASaveThatCannotBeWrittenChangesNothing) {
  game.folder.WriteText("игра.ini", "[игра]\r\nсохранение=0\r\n");
  ::chmod((game.folder / "игра.ini").c_str(), 0444);
  GameSession& s = game.Start();
  s.NewGame();
  s.ReturnToMenu();
  const int frame = s.current_frame();
  s.Save();
  ASSERT_EQ(game.messages.shown.size(), 1u);
  EXPECT_EQ(game.messages.shown[0], "Unable to write to " + (game.folder / "игра.ini").string());
  EXPECT_EQ(game.folder.ReadText("игра.ini"), "[игра]\r\nсохранение=0\r\n");
  EXPECT_EQ(s.current_frame(), frame);
  EXPECT_EQ(s.points(), 1);
  EXPECT_EQ(s.screen(), Screen::kMenu);
}

// With no saved game, Load presents frame 1 with points 0 and applies Лес's variable operation
// once, giving 10.
TEST_F(SaveLoadTest, LoadWithoutASavedGameGoesToTheSecondFrame) {
  GameSession& s = game.Start();
  s.NewGame();
  s.Load();
  EXPECT_EQ(s.current_frame(), 1);
  EXPECT_EQ(s.points(), 0);
  EXPECT_EQ(s.values()[0], "10");
}

// A music path leading out of the game folder is not played, and no file naming passwd is opened,
// yet the frame and points from the same file still load.
TEST_F(SaveLoadTest, LoadedMusicPathOutsideTheGameIsNotOpened) {
  game.folder.WriteText("игра.ini",
                        "[игра]\nсохранение=0\nрепа=4\nфоновая мелодия=..\\..\\etc\\passwd\n");
  GameSession& s = game.Start();
  s.Load();
  EXPECT_EQ(s.current_frame(), 0);
  EXPECT_EQ(s.points(), 4);
  EXPECT_EQ(game.audio.Playing(kFrameMusicSlot), "");
  for (const auto& file : game.audio.files) {
    EXPECT_EQ(file.string().find("passwd"), std::string::npos) << file;
  }
}

// A second NewGame clears every variable and starts the points again from the first frame's single
// point.
TEST_F(SaveLoadTest, NewGameEmptiesTheVariables) {
  GameSession& s = game.Start();
  s.NewGame();
  s.ClickAnswer(1);
  s.NewGame();
  EXPECT_EQ(s.values()[0], "");
  EXPECT_EQ(s.points(), 1);
}

// Exit stops the menu music and still plays the menu click sound.
TEST_F(SaveLoadTest, ExitStopsTheMenuMusic) {
  GameSession& s = game.Start();
  s.Exit();
  EXPECT_TRUE(s.exited());
  EXPECT_EQ(game.audio.Playing(kMenuMusicSlot), "");
  EXPECT_EQ(game.audio.Playing(kMenuClickSlot), "звуки/нажатие меню.mp3");
}

}  // namespace
}  // namespace player
