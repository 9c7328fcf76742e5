/*
 * Tests StoryMapModel, which keeps the open workspace's story graph and card places up to date. An
 * edit to one frame rereads that card and emits cardChanged, while a tree change rereads
 * everything and emits graphReset. Findings come later, so tests wait until busy() is false. A
 * model that is not active holds no cards.
 */
#include "editor/map/story_map_model.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/commands/frame_actions.h"
#include "editor/map/card_places.h"
#include "tests/editor/map/story_map_fixture.h"

namespace editor {
namespace {

class StoryMapModelTest : public editor_testing::StoryMapTest {
 protected:
  StoryMapModelTest() {
    // Начало's answer leads to Лес and its dialog to Река. The other frames have no target, so
    // each moves on to the next line.
    WriteDialog("Начало", "Начало", {"В лес", "", "", ""}, {1, -1, -1, -1}, 2);
    for (const char* frame : {"Лес", "Река", "Конец"}) {
      WriteDialog(frame, frame, {"", "", "", ""}, {-1, -1, -1, -1}, -1);
    }
    model = std::make_unique<StoryMapModel>(*workspace);
    model->SetActive(true);
    Settle();
  }
  void Settle() {
    // Processes events for up to 20 seconds until the model is no longer busy, and fails the test
    // otherwise.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !model->busy(); }, 20000));
  }
  const StoryCard& Card(int frame) const {
    return model->graph().cards[static_cast<std::size_t>(frame)];
  }

  std::unique_ptr<StoryMapModel> model;
};

TEST_F(StoryMapModelTest, ReadsTheOpenProjectAndLaysItOutLeftToRight) {
  ASSERT_EQ(model->graph().cards.size(), 4u);
  EXPECT_EQ(Card(0).links.front().to, 1);
  // "Начало" reaches "Лес", which moves on to "Река" and then "Конец".
  EXPECT_LT(model->Place(0).x, model->Place(1).x);
  EXPECT_LT(model->Place(1).x, model->Place(2).x);
  EXPECT_LT(model->Place(2).x, model->Place(3).x);
  EXPECT_FALSE(Card(2).findings.unreachable);
}

TEST_F(StoryMapModelTest, ADrawnLinkReadsOnlyItsCardAgainAndItsUndoPutsItBack) {
  QSignalSpy reset(model.get(), &StoryMapModel::graphReset);
  QSignalSpy changed(model.get(), &StoryMapModel::cardChanged);
  // Points the first answer of frame 0 at Конец. Only card 0 is reread, and its link changes at
  // once, before Settle. Река stays reachable through Начало's dialog.
  ASSERT_TRUE(workspace->Run(MakeActionEdit(project().Frame(0), 0, 3)).ok());
  EXPECT_EQ(reset.count(), 0);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.front().front().toInt(), 0);
  EXPECT_EQ(Card(0).links.front().to, 3);
  Settle();
  // "Лес" is now reached by nothing: the check says so on the card.
  EXPECT_TRUE(Card(1).findings.unreachable);

  workspace->undo_stack().undo();
  EXPECT_EQ(Card(0).links.front().to, 1);
  Settle();
  EXPECT_FALSE(Card(1).findings.unreachable);
  EXPECT_EQ(reset.count(), 0);
}

TEST_F(StoryMapModelTest, ATreeChangeReadsEverythingAgain) {
  QSignalSpy reset(model.get(), &StoryMapModel::graphReset);
  // Removing frame 3 and adopting the tree gives one reset and three cards.
  FrameTree tree = project().tree();
  tree.RemoveSubtree(3);
  workspace->AdoptTree(std::move(tree), 0);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(model->graph().cards.size(), 3u);
  Settle();
}

TEST_F(StoryMapModelTest, HandPlacedCardsKeepTheirPlaceAndFollowUndo) {
  // The edit places Река by hand, and undo drops that place, so the model lays the card out again.
  ASSERT_TRUE(workspace
                  ->Run(MakeCardPlacesEdit(project(), {{"Река", {-500, 900}}},
                                           QStringLiteral("Перемещение карточки")))
                  .ok());
  EXPECT_TRUE(model->PlacedByHand(2));
  EXPECT_EQ(model->Place(2), (MapPoint{-500, 900}));
  workspace->undo_stack().undo();
  EXPECT_FALSE(model->PlacedByHand(2));
  EXPECT_FALSE(model->Place(2) == (MapPoint{-500, 900}));
}

TEST_F(StoryMapModelTest, AnInactiveMapHoldsNothing) {
  // Once inactive, the model empties and stays empty through later edits.
  model->SetActive(false);
  EXPECT_TRUE(model->graph().cards.empty());
  ASSERT_TRUE(workspace->Run(MakeActionEdit(project().Frame(0), 0, 3)).ok());
  EXPECT_TRUE(model->graph().cards.empty());
}

}  // namespace
}  // namespace editor
