// Scene objects as the session builds them and follows their presses.
#include <gtest/gtest.h>

#include "player/core/audio_slot.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

using gamedata::ObjectKind;
using player_testing::GameFixture;

class SceneObjectsSessionTest : public player_testing::SessionTest {
 protected:
  // Frame 0 gets a depth list of image, label, image: image 0 leads to frame 2, while image 1 and
  // text 0 carry -1 as their action. Only image 0 gets a picture file, so image 1 has none.
  void SetUp() override {
    game.SetFrames({"Комната", "Коридор", "Сад"});
    game.WriteFrameFile("Комната", "Глубина объектов.ini",
                        "[Глубина объектов]\n1=image\n2=label\n3=image\n");
    game.WriteFrameFile("Комната", "Графические_объекты.ini",
                        "[0]\nактив=1\nx=5\ny=6\nw=200\nh=50\nдействие=2\n"
                        "[1]\nактив=1\nx=300\nдействие=-1\n");
    game.WriteFrameFile("Комната", "Текстовые_объекты.ini",
                        "[0]\nактив=1\nx=40\ny=500\nтекст=Дверь ?деньги?\nдействие=-1\n");
    // These bytes are no real JPEG, yet the first test expects image 0 to be listed. Whether a
    // picture is shown here rests on its file being there, not on what the file holds.
    game.WriteFrameBytes("Комната", "Изображение_0.jpg", "not really a picture");
  }
};

TEST_F(SceneObjectsSessionTest, PicturesWithoutTheirFileAreNotShown) {
  GameSession& s = game.Start();
  s.NewGame();
  const auto& objects = s.view().objects;
  // Three objects are in the depth list, but image 1 has no Изображение_1.jpg and drops out. The
  // two left keep depth order: image 0 at depth 1, then text 0 at depth 2.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].object.kind, ObjectKind::kImage);
  EXPECT_EQ(objects[0].object.width, 200);
  EXPECT_EQ(objects[0].picture.filename(), "Изображение_0.jpg");
  EXPECT_EQ(objects[1].object.kind, ObjectKind::kText);
  EXPECT_EQ(objects[1].object.text, "Дверь ?деньги?");  // tokens stay in objects
  EXPECT_EQ(objects[1].object.depth, 2);
}

TEST_F(SceneObjectsSessionTest, PressFollowsTheActionReadAfresh) {
  GameSession& s = game.Start();
  s.NewGame();
  // The new file sends image 0 to frame 1 instead of frame 2. The press ends on frame 1, so
  // PressObject reads the objects file again rather than using the view built at NewGame.
  game.WriteFrameFile("Комната", "Графические_объекты.ini",
                      "[0]\nактив=1\nдействие=1\n");  // changed since the presentation
  s.PressObject(ObjectKind::kImage, 0);
  EXPECT_EQ(s.current_frame(), 1);
  EXPECT_EQ(game.audio.Playing(kDialogClickSlot), "звуки/нажатие диалога.mp3");
}

// Text 0 has -1 as its action and no random list of its own, so the press changes no frame,
// presents nothing and queues no sound.
TEST_F(SceneObjectsSessionTest, PressWithoutTargetDoesNothingAndPlaysNoSound) {
  GameSession& s = game.Start();
  s.NewGame();
  game.audio.Clear();
  const int before = s.presentation_count();
  s.PressObject(ObjectKind::kText, 0);
  EXPECT_EQ(s.current_frame(), 0);
  EXPECT_EQ(s.presentation_count(), before);
  EXPECT_TRUE(game.audio.log.empty());
}

TEST_F(SceneObjectsSessionTest, PressDrawsFromTheObjectsOwnRandomList) {
  // Both pressed objects have -1 as their action, so each one draws from the list named by its
  // kind and number. Text 0 draws Сад (frame 2) and image 1 draws Коридор (frame 1).
  game.WriteFrameFile("Комната", "Рандом_Текст 0.txt", "Сад\n");
  game.WriteFrameFile("Комната", "Рандом_Изображение 1.txt", "Коридор\n");
  GameSession& s = game.Start();
  s.NewGame();
  const int before = s.presentation_count();
  s.PressObject(ObjectKind::kText, 0);
  EXPECT_EQ(s.current_frame(), 2);
  EXPECT_EQ(s.presentation_count(), before + 1);  // the drawn frame is presented
  EXPECT_EQ(s.view().frame, 2);
  EXPECT_EQ(game.audio.Playing(kDialogClickSlot), "звуки/нажатие диалога.mp3");
  s.SelectFrame(0);
  s.PressObject(ObjectKind::kImage, 1);  // pressable from the session, though not shown
  EXPECT_EQ(s.current_frame(), 1);
  EXPECT_EQ(s.view().frame, 1);
}

// Text 0 and image 1 have -1 and no list, so they add no frame. The result reads 1 then 2, so the
// dialog's target comes before the image's.
TEST_F(SceneObjectsSessionTest, ObjectTargetsAreForeseen) {
  GameSession& s = game.Start();
  s.NewGame();
  // Image 0 leads to frame 2; the dialog, without target or list, to frame 1.
  EXPECT_EQ(s.ReachableFrames(), (std::vector<int>{1, 2}));
}

// Frame 1 has no object files of its own, so its view holds no objects and nothing is carried over
// from frame 0.
TEST_F(SceneObjectsSessionTest, ObjectsAreRebuiltForEachFrame) {
  GameSession& s = game.Start();
  s.NewGame();
  ASSERT_FALSE(s.view().objects.empty());
  s.SelectFrame(1);
  EXPECT_TRUE(s.view().objects.empty());
}

}  // namespace
}  // namespace player
