// Answers, the dialog click, random lists and the hover sound.
#include <gtest/gtest.h>

#include "player/core/audio_slot.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

using player_testing::GameFixture;

class TransitionsTest : public player_testing::SessionTest {
 protected:
  void SetUp() override { game.SetFrames({"Пролог", "\tВстреча", "Глава", "\tЭпилог"}); }
  // The audio log is cleared after SelectFrame, so each test's log holds only what the action
  // under test asked for.
  GameSession& StartAt(int frame) {
    GameSession& s = game.Start();
    s.SelectFrame(frame);
    game.audio.Clear();
    return s;
  }
};

TEST_F(TransitionsTest, AnswerWithAFrameActionGoesThereWithTheClickSound) {
  // Answer 2 names frame 2 directly. The log shows the click slot is stopped before the click
  // sound is played.
  game.SetDialog("Пролог", "[действия]\nответ2=2\n");
  GameSession& s = StartAt(0);
  s.ClickAnswer(2);
  EXPECT_EQ(s.current_frame(), 2);
  ASSERT_GE(game.audio.log.size(), 2u);
  EXPECT_EQ(game.audio.log[0], "stop " + std::to_string(kDialogClickSlot));
  EXPECT_EQ(game.audio.log[1], "play " + std::to_string(kDialogClickSlot) + " нажатие диалога.mp3");
}

TEST_F(TransitionsTest, AnswerWithoutTargetDoesNothing) {
  // Answer 1 has no target. Answer 3 names 9, which is past the four frames, and there is no
  // Рандом_Ответ 3 list to fall back on, so neither click does anything.
  game.SetDialog("Пролог", "[действия]\nответ1=-1\nответ3=9\n");
  GameSession& s = StartAt(0);
  const int before = s.presentation_count();
  s.ClickAnswer(1);
  s.ClickAnswer(3);
  EXPECT_EQ(s.current_frame(), 0);
  EXPECT_EQ(s.presentation_count(), before);
  EXPECT_TRUE(game.audio.log.empty());
}

TEST_F(TransitionsTest, ActionBeyondTheListUsesTheRandomList) {
  // The value 5 lies past frames 0 to 3, so the answer's random list decides. Its only line,
  // "\tЭпилог", names frame 3.
  game.SetDialog("Пролог", "[действия]\nответ2=5\n");
  game.WriteFrameFile("Пролог", "Рандом_Ответ 2.txt", "\tЭпилог\n");
  GameSession& s = StartAt(0);
  s.ClickAnswer(2);
  EXPECT_EQ(s.current_frame(), 3);
}

// With 400 draws an even split gives about 200 to each frame, so a floor of 140 leaves a wide
// margin for chance. Frames 0 and 3 are not on the list and must never come up.
TEST_F(TransitionsTest, RandomChoiceReachesEveryListedFrameAboutEvenly) {
  game.WriteFrameFile("Пролог", "Рандом_Ответ 3.txt", "Встреча\nГлава\n");
  GameSession& s = StartAt(0);
  int reached[4] = {};
  for (int i = 0; i < 400; ++i) {
    s.SelectFrame(0);
    s.ClickAnswer(3);
    ++reached[s.current_frame()];
  }
  EXPECT_EQ(reached[0] + reached[3], 0);
  EXPECT_GT(reached[1], 140);
  EXPECT_GT(reached[2], 140);
}

// A fixture of its own is needed here, because frames 1 and 2 share the name Б. The drawn Б goes
// to frame 2, the later line.
TEST_F(TransitionsTest, RandomChoiceTakesTheLaterOfTwoFramesWithOneName) {
  GameFixture twins;
  twins.SetFrames({"А", "Б", "\tБ"});
  twins.WriteFrameFile("А", "Рандом_Диалог.txt", "Б\n");
  GameSession& s = twins.Start();
  s.NewGame();
  s.ClickDialog();
  EXPECT_EQ(s.current_frame(), 2);
}

TEST_F(TransitionsTest, ADrawnNameThatNamesNoFramePresentsTheSameFrameAgain) {
  // Selecting Глава presents it once, which adds one point because of очки=0. The drawn name
  // matches no frame, so Глава is presented again and adds a second point, giving 2.
  game.SetDialog("Глава", "[действия]\nочки=0\n");
  game.WriteFrameFile("Глава", "Рандом_Ответ 1.txt", "Нет такого\n");
  GameSession& s = StartAt(2);
  const int before = s.presentation_count();
  s.ClickAnswer(1);
  EXPECT_EQ(s.current_frame(), 2);
  EXPECT_EQ(s.presentation_count(), before + 1);
  EXPECT_EQ(s.points(), 2);
}

TEST_F(TransitionsTest, AnEmptyRandomListChangesNothing) {
  // Neither the answer nor the dialog has an action, so each falls to its list. A list that exists
  // but is empty changes nothing and shows no message.
  game.WriteFrameBytes("Пролог", "Рандом_Ответ 1.txt", "");
  game.WriteFrameBytes("Пролог", "Рандом_Диалог.txt", "");
  GameSession& s = StartAt(0);
  const int before = s.presentation_count();
  s.ClickAnswer(1);
  s.ClickDialog();  // the list exists, so it does not go on in list order either
  EXPECT_EQ(s.current_frame(), 0);
  EXPECT_EQ(s.presentation_count(), before);
  EXPECT_TRUE(game.messages.shown.empty());
}

// Frame 0's dialog action takes it to 2. Frame 1 has no action but has a list naming Пролог, so it
// goes to 0. Frame 2 has neither, so it moves to the next line.
TEST_F(TransitionsTest, DialogClickFollowsItsActionThenItsListThenTheListOrder) {
  game.SetDialog("Пролог", "[действия]\nдиалог=2\n");
  game.WriteFrameFile("Встреча", "Рандом_Диалог.txt", "Пролог\n");
  GameSession& s = StartAt(0);
  s.ClickDialog();
  EXPECT_EQ(s.current_frame(), 2);
  s.SelectFrame(1);
  s.ClickDialog();
  EXPECT_EQ(s.current_frame(), 0);
  s.SelectFrame(2);
  s.ClickDialog();  // on to the next line, a subframe
  EXPECT_EQ(s.current_frame(), 3);
}

// The frame a dialog's random list draws is presented at once, with the click
// sound, not merely made current.
TEST_F(TransitionsTest, ADialogRandomListPresentsTheDrawnFrameWithTheClickSound) {
  // Glava gets a dialog of its own so that the frame drawn from Пролог's list has something to
  // show.
  game.SetDialog("Глава", "[диалог]\nдиалог=Глава\n");
  game.WriteFrameFile("Пролог", "Рандом_Диалог.txt", "Глава\n");
  GameSession& s = StartAt(0);
  const int before = s.presentation_count();
  s.ClickDialog();
  EXPECT_EQ(s.current_frame(), 2);
  EXPECT_EQ(s.presentation_count(), before + 1);
  EXPECT_EQ(s.view().frame, 2);
  ASSERT_GE(game.audio.log.size(), 2u);
  EXPECT_EQ(game.audio.log[0], "stop " + std::to_string(kDialogClickSlot));
  EXPECT_EQ(game.audio.log[1], "play " + std::to_string(kDialogClickSlot) + " нажатие диалога.mp3");
}

// Frame 3 is the last line, so there is no next frame to move to. The frame stays put, nothing is
// presented, and only the end message is shown.
TEST_F(TransitionsTest, DialogClickOnTheLastFrameShowsTheEndMessage) {
  GameSession& s = StartAt(3);
  const int before = s.presentation_count();
  s.ClickDialog();
  EXPECT_EQ(s.current_frame(), 3);
  EXPECT_EQ(s.presentation_count(), before);
  ASSERT_EQ(game.messages.shown.size(), 1u);
  EXPECT_EQ(game.messages.shown[0], "Кадры закончились, нажмите ESC!");
}

// Each HoverEnter stops the hover slot before it plays, so two calls give two plays and the log
// starts with a stop.
TEST_F(TransitionsTest, HoverPlaysTheHoverSoundEachTime) {
  GameSession& s = StartAt(0);
  s.HoverEnter();
  s.HoverEnter();
  EXPECT_EQ(game.audio.PlayCount(kDialogHoverSlot), 2);
  EXPECT_EQ(game.audio.log.front(), "stop " + std::to_string(kDialogHoverSlot));
}

// Selecting a frame directly does not make "continue" visible; returning to the menu does. On
// return the frame's music slot is emptied and the menu slot plays its own file.
TEST_F(TransitionsTest, EscapeReturnsToTheMenuKeepingTheFrame) {
  game.WriteFrameBytes("Пролог", "фон.mp3", "m");
  GameSession& s = StartAt(0);
  EXPECT_FALSE(s.continue_visible());
  s.ReturnToMenu();
  EXPECT_EQ(s.screen(), Screen::kMenu);
  EXPECT_TRUE(s.continue_visible());
  EXPECT_EQ(s.current_frame(), 0);
  EXPECT_EQ(game.audio.Playing(kFrameMusicSlot), "");
  EXPECT_EQ(game.audio.Playing(kMenuMusicSlot), "звуки/фон.mp3");
  s.MenuEscape();
  EXPECT_EQ(s.screen(), Screen::kFrame);
  EXPECT_EQ(s.current_frame(), 0);
}

// Before any game there is no frame to go back to, so MenuEscape stays in the menu and nothing is
// presented.
TEST_F(TransitionsTest, EscapeInTheMenuDoesNothingBeforeAGame) {
  GameSession& s = game.Start();
  s.MenuEscape();
  EXPECT_EQ(s.screen(), Screen::kMenu);
  EXPECT_EQ(s.presentation_count(), 0);
}

TEST_F(TransitionsTest, FixedTargetsOfTheFrameAreForeseen) {
  game.SetDialog("Пролог", "[действия]\nответ1=2\nответ2=-1\nответ3=2\nответ4=9\n");
  GameSession& s = game.Start();
  EXPECT_TRUE(s.ReachableFrames().empty());  // no frame on screen yet
  s.NewGame();
  // Answer 1 (and 3) to frame 2; the dialog on to the next line; answers 2
  // and 4 draw at random, which no one can foresee.
  EXPECT_EQ(s.ReachableFrames(), (std::vector<int>{2, 1}));

  // The dialog file is rewritten before SelectFrame and the new target shows up, so
  // ReachableFrames follows the files as they stand when the frame is selected.
  game.SetDialog("Глава", "[действия]\nдиалог=0\n");
  s.SelectFrame(2);
  EXPECT_EQ(s.ReachableFrames(), (std::vector<int>{0}));

  // Frame 1 has no fixed dialog action, only a list. A draw cannot be foreseen, so the frame
  // offers nothing.
  game.WriteFrameFile("Встреча", "Рандом_Диалог.txt", "Глава\n");
  s.SelectFrame(1);
  EXPECT_TRUE(s.ReachableFrames().empty());

  s.SelectFrame(3);  // the last line: the dialog leads nowhere
  EXPECT_TRUE(s.ReachableFrames().empty());

  // Answer 1 still names frame 2, yet the result is empty. Hiding the dialog box removes its
  // answers from the foreseen targets as well as the dialog click.
  game.SetDialog("Пролог", "[действия]\nответ1=2\n[диалог]\nпоказывать=0\n");
  s.SelectFrame(0);  // a hidden dialog box takes no click
  EXPECT_TRUE(s.ReachableFrames().empty());
  s.ReturnToMenu();
  EXPECT_TRUE(s.ReachableFrames().empty());
}

}  // namespace
}  // namespace player
