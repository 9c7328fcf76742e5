// Frame presentation: what each mode changes and what the screen is given.
#include <gtest/gtest.h>

#include "player/core/audio_slot.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

using player_testing::GameFixture;

// Three frames, of which only Начало has a record. Its очки=0 is shown below to add one point each
// time the frame is entered.
class PresentFrameTest : public player_testing::SessionTest {
 protected:
  void SetUp() override {
    game.SetFrames({"Начало", "\tПодвал", "Конец"});
    game.SetDialog("Начало",
                   "[диалог]\nдиалог=Вы у двери.\nответ1=Войти\n[действия]\nочки=0\nответ1=2\n");
  }
};

TEST_F(PresentFrameTest, StartUpPlaysTheMenuMusicAndShowsTheMenu) {
  GameSession& s = game.Start();
  // Before any game, only the menu music sounds, looping, and no frame is current (-1).
  EXPECT_EQ(game.audio.Playing(kMenuMusicSlot), "звуки/фон.mp3");
  EXPECT_TRUE(game.audio.Looping(kMenuMusicSlot));
  EXPECT_EQ(s.screen(), Screen::kMenu);
  EXPECT_EQ(s.current_frame(), -1);
  EXPECT_EQ(s.points_text(), "Очки: 0");
  EXPECT_TRUE(game.messages.shown.empty());
}

TEST_F(PresentFrameTest, NewGamePresentsTheFirstFrameWithItsPointsRule) {
  GameSession& s = game.Start();
  s.NewGame();
  EXPECT_EQ(s.screen(), Screen::kFrame);
  EXPECT_EQ(s.current_frame(), 0);
  EXPECT_EQ(s.points(), 1);
  EXPECT_EQ(s.points_text(), "Очки: 1");
  EXPECT_EQ(s.view().texts.message.lines.front(), "Вы у двери.");
  EXPECT_EQ(s.view().texts.answers[0].lines.front(), "Войти");
  // Entering a frame stops the menu music and plays the frame's sound once on its own slot.
  EXPECT_EQ(game.audio.Playing(kMenuMusicSlot), "");
  EXPECT_EQ(game.audio.Playing(kFrameSoundSlot), "Начало/звук.mp3");
  EXPECT_FALSE(game.audio.Looping(kFrameSoundSlot));
}

TEST_F(PresentFrameTest, PointsRuleAppliesOnTransitionsButNotOnResume) {
  GameSession& s = game.Start();
  s.NewGame();
  s.ReturnToMenu();
  // Continue returns to frame 0 without re-entering it, so the point is not added again.
  // SelectFrame counts as an entry and adds one.
  s.Continue();
  EXPECT_EQ(s.points(), 1);
  s.SelectFrame(0);
  EXPECT_EQ(s.points(), 2);
  s.NewGame();
  EXPECT_EQ(s.points(), 1);  // a new game starts from 0
}

TEST_F(PresentFrameTest, TakingAPointThreeTimesGoesNegative) {
  // Here Конец's очки=2 takes a point on each entry: 0 - 3 = -3.
  game.SetDialog("Конец", "[действия]\nочки=2\n");
  GameSession& s = game.Start();
  for (int i = 0; i < 3; ++i) {
    s.SelectFrame(2);
  }
  EXPECT_EQ(s.points(), -3);
}

TEST_F(PresentFrameTest, MusicChangesOnlyForANonEmptyFile) {
  // Every fixture frame starts with an empty фон.mp3. Only a non-empty file replaces the current
  // music, so entering Подвал leaves Начало's music playing.
  game.WriteFrameBytes("Начало", "фон.mp3", "music");
  game.WriteFrameBytes("Подвал", "фон.mp3", "");  // no music of its own
  game.WriteFrameBytes("Конец", "фон.mp3", "x");
  GameSession& s = game.Start();
  s.NewGame();
  EXPECT_EQ(game.audio.Playing(kFrameMusicSlot), "Начало/фон.mp3");
  EXPECT_TRUE(game.audio.Looping(kFrameMusicSlot));
  s.SelectFrame(1);
  EXPECT_EQ(game.audio.Playing(kFrameMusicSlot), "Начало/фон.mp3");
  // music_path holds the remembered music as a backslash-separated path under Кадры.
  EXPECT_EQ(s.music_path(), "Кадры\\Начало\\фон.mp3");
  s.SelectFrame(2);  // one byte is music enough, though it will not play
  EXPECT_EQ(s.music_path(), "Кадры\\Конец\\фон.mp3");
}

TEST_F(PresentFrameTest, ResumeRestartsTheRememberedMusic) {
  game.WriteFrameBytes("Начало", "фон.mp3", "music");
  GameSession& s = game.Start();
  s.NewGame();
  s.SelectFrame(1);
  s.ReturnToMenu();
  // The menu stops the frame music. Continue must start it again with a fresh Play rather than
  // only report it.
  EXPECT_EQ(game.audio.Playing(kFrameMusicSlot), "");
  const int plays = game.audio.PlayCount(kFrameMusicSlot);
  s.Continue();
  EXPECT_EQ(game.audio.Playing(kFrameMusicSlot), "Начало/фон.mp3");
  EXPECT_EQ(game.audio.PlayCount(kFrameMusicSlot), plays + 1);
  EXPECT_EQ(s.current_frame(), 1);
}

// Конец has no record of its own, so the view takes the defaults below. The colour values are
// compared as they stand.
TEST_F(PresentFrameTest, MissingRecordGivesDefaults) {
  GameSession& s = game.Start();
  s.SelectFrame(2);
  const FrameView& v = s.view();
  EXPECT_EQ(v.text_colour, 0);
  EXPECT_EQ(v.highlight_colour, -16777188);
  EXPECT_EQ(v.background_text_colour, -16777211);
  EXPECT_EQ(v.background_colour, 0);
  EXPECT_TRUE(v.dialog_visible);
  ASSERT_TRUE(v.background_picture);
  // The background stays set to the frame's фон.jpg even though the fixture's file is an empty
  // placeholder.
  EXPECT_EQ(v.background_picture->filename(), "фон.jpg");
  EXPECT_EQ(s.points(), 0);
}

TEST_F(PresentFrameTest, HiddenPicturesAndDialog) {
  game.SetDialog("Конец", "[фон]\nпоказывать=0\n[диалог]\nпоказывать=0\n");
  GameSession& s = game.Start();
  s.SelectFrame(2);
  EXPECT_FALSE(s.view().background_picture);
  EXPECT_FALSE(s.view().dialog_visible);
}

TEST_F(PresentFrameTest, TextsAreLaidOutWithTokensReplaced) {
  game.SetVariables({"деньги"});
  // действие=6 assigns, so ?деньги? in the message becomes 7.
  game.WriteFrameFile("Конец", "переменные.ini", "[деньги]\nзначение=7\nдействие=6\n");
  const std::string long_answer(60, 'a');
  game.SetDialog("Конец", "[фон]\nтекст=Утро\n[диалог]\nдиалог=У вас ?деньги? монет\nответ1=" +
                              long_answer + "\nответ3=Да\nответ2=" + long_answer + "\n");
  GameSession& s = game.Start();
  s.SelectFrame(2);
  EXPECT_EQ(s.view().texts.message.lines.front(), "У вас 7 монет");
  EXPECT_EQ(s.view().texts.background_text.lines.front(), "Утро");
  EXPECT_EQ(s.view().texts.answers[0].lines.size(), 2u);  // beside answer 3: 40 wide
  EXPECT_EQ(s.view().texts.answers[1].lines.size(), 1u);  // answer 4 empty: 90 wide
  EXPECT_EQ(s.values()[0], "7");
}

TEST_F(PresentFrameTest, VariableOperationsRunInListOrderBeforeTheTexts) {
  game.SetVariables({"a", "b"});
  // b is written before a in the file but is set after it, because operations follow
  // Переменные.txt (a, b). ?A? in capitals still names a. Since действие=2 adds, a is 5 and b
  // copies it on the first visit, and both are 10 on the second.
  game.WriteFrameFile("Конец", "переменные.ini",
                      "[b]\nзначение=?A?\nдействие=6\n[a]\nзначение=5\nдействие=2\n");
  game.SetDialog("Конец", "[диалог]\nдиалог=?a?/?b?\n");
  GameSession& s = game.Start();
  s.SelectFrame(2);
  EXPECT_EQ(s.view().texts.message.lines.front(), "5/5");
  s.SelectFrame(2);
  EXPECT_EQ(s.view().texts.message.lines.front(), "10/10");
}

TEST_F(PresentFrameTest, NothingToPresentIsRefusedWithAMessage) {
  GameFixture empty;
  // With an empty frame list, start-up shows one message and NewGame a second. The menu, its music
  // and a presentation count of 0 all stay as they were.
  empty.folder.WriteBytes("Кадры.txt", "");
  GameSession& s = empty.Start();
  ASSERT_EQ(empty.messages.shown.size(), 1u);
  EXPECT_EQ(empty.messages.shown[0],
            "Проигрыватель не может нати файл со списком кадров, попробуйте создать его вручную!");
  s.NewGame();
  EXPECT_EQ(s.screen(), Screen::kMenu);
  EXPECT_EQ(s.presentation_count(), 0);
  EXPECT_EQ(empty.messages.shown.size(), 2u);
  EXPECT_EQ(empty.audio.Playing(kMenuMusicSlot), "звуки/фон.mp3");  // the menu keeps its music
  EXPECT_TRUE(s.MenuActivated());
}

TEST_F(PresentFrameTest, AFrameNameThatIsNoPlainFolderReadsNothing) {
  GameFixture game2;
  // A frame named ".." must not read a record from the folder above its own. The records planted
  // at the game root and in Кадры would otherwise give "вне кадров".
  game2.SetFrames({"..", "Б"});
  game2.folder.WriteText("диалог.ini", "[диалог]\nдиалог=вне кадров\n");
  game2.folder.WriteText("Кадры/диалог.ini", "[диалог]\nдиалог=вне кадров\n");
  GameSession& s = game2.Start();
  s.NewGame();
  EXPECT_EQ(s.current_frame(), 0);
  EXPECT_EQ(s.view().texts.message.lines.front(), "");
  EXPECT_FALSE(s.view().background_picture);
  EXPECT_EQ(game2.audio.Playing(kFrameSoundSlot), "");
}

}  // namespace
}  // namespace player
