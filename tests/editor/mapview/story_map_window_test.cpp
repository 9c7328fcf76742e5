/*
 * Drives the story map window inside a running editor and checks it against the project's files.
 * The fixture writes one dialog whose answer and dialog action both link to frame 2, opens the map
 * from the main menu and waits until the map model is no longer busy. Tests then click, drag and
 * type on the view's viewport, at points mapped from card geometry into view coordinates. Each
 * edit is checked in three places that must agree: the dialog file on disk, the actions panel and
 * the map's edges, plus the undo stack that reverses it.
 */
#include "editor/mapview/story_map_window.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "editor/content/actions_panel.h"
#include "editor/map/card_places.h"
#include "editor/map/story_map_model.h"
#include "editor/mapview/map_card_item.h"
#include "editor/mapview/map_edge_item.h"
#include "editor/mapview/story_map_scene.h"
#include "editor/mapview/story_map_view.h"
#include "editor/shell/editor_main_window.h"
#include "editor/widgets/frame_window.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/editor_app_fixture.h"

namespace editor {
namespace {

class StoryMapWindowTest : public editor_testing::EditorAppTest {
 protected:
  StoryMapWindowTest() {
    // "Пролог" answers "Вперёд" with "Глава"; "Встреча" is reached by nothing.
    WriteDialog("Пролог",
                "[диалог]\r\nдиалог=Жили-были\r\nответ1=Вперёд\r\n"
                "[действия]\r\nответ1=2\r\nдиалог=2\r\n");
    // The dialog is written before the project opens, so the map built on opening already holds
    // its two links.
    OpenProject();
    app->main_window().menu().story_map->trigger();
    EXPECT_TRUE(window().isVisible());
    // The constructor ends with the view fitted, so every test starts from the same scale; the
    // zoom test uses it as its baseline.
    Settle();
  }
  StoryMapWindow& window() { return app->story_map(); }
  StoryMapView& view() { return window().view(); }
  // Dereferenced without a check: only frames the scene has a card for may be passed.
  MapCardItem& Card(int frame) { return *window().scene().card(frame); }
  void Settle() {
    // FitAll runs only after the model settles, so the fit covers every card's final place.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window().model().busy(); }, 20000));
    view().FitAll();
  }
  QPoint OnView(QPointF scene_point) { return view().mapFromScene(scene_point); }
  QPoint CardCentre(int frame) {
    // The card's bounding-rect centre goes item to scene to viewport, so clicks hit the card
    // wherever the fit put it.
    return OnView(Card(frame).mapToScene(Card(frame).boundingRect().center()));
  }
  std::int32_t StoredAnswer(const std::string& frame) const {
    // A missing file or key reads as -7, which cannot be mistaken for the frame indices the tests
    // expect.
    return gamedata::IniDocument::Load(FrameFile(frame, "диалог.ini"))
        .ReadInt("действия", "ответ1", -7);
  }
};

TEST_F(StoryMapWindowTest, ShowsEveryFrameAndLinkAndFollowsTheSelection) {
  ASSERT_EQ(window().scene().card_count(), 3);
  // Two edges leave frame 0 because both the answer and the dialog action point at frame 2; the
  // first edge is the answer's.
  ASSERT_EQ(window().scene().edges_from(0).size(), 2u);
  EXPECT_EQ(window().scene().edges_from(0)[0]->link().to, 2);
  // Selection flows from the workspace to the map: selecting frame 1 selects its card and leaves
  // frame 0's unselected.
  workspace->SelectFrame(1);
  EXPECT_TRUE(Card(1).isSelected());
  EXPECT_FALSE(Card(0).isSelected());
}

TEST_F(StoryMapWindowTest, AClickSelectsTheFrameAndADoubleClickOpensIt) {
  // The frame window is hidden first, so only the double click can make it visible.
  app->frame_window().hide();
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, CardCentre(2));
  EXPECT_EQ(workspace->selected_frame(), 2);
  EXPECT_TRUE(Card(2).isSelected());
  // A double click comes after the click that started it.
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, CardCentre(1));
  QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, CardCentre(1));
  EXPECT_EQ(workspace->selected_frame(), 1);
  EXPECT_TRUE(app->frame_window().isVisible());
}

TEST_F(StoryMapWindowTest, DraggingFromAnAnswersPortSetsItsLinkAsOneUndoableEdit) {
  // The press lands six scene units left of where answer 0's link starts, on the card's port, so
  // the drag draws a link instead of moving the card.
  const QPoint port = OnView(Card(0).LinkStart(LinkKind::kAnswer, 0) - QPointF(6, 0));
  const int steps = workspace->undo_stack().count();
  QTest::mousePress(view().viewport(), Qt::LeftButton, {}, port);
  QTest::mouseMove(view().viewport(), CardCentre(1));
  QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, CardCentre(1));
  EXPECT_EQ(StoredAnswer("Пролог"), 1);
  // Press, move and release together add exactly one undo step.
  EXPECT_EQ(workspace->undo_stack().count(), steps + 1);
  // The actions panel shows the new link at once, and so does the map.
  EXPECT_EQ(workspace->selected_frame(), 0);
  EXPECT_EQ(app->main_window().actions_panel().stored_action(0), 1);
  EXPECT_EQ(window().scene().edges_from(0)[0]->link().to, 1);
  // The card did not move: the drag drew a link.
  EXPECT_FALSE(std::filesystem::exists(fixture.folder / "Игры/Сказка/Карта.ini"));

  // Undoing that step restores answer 2 on disk, and the panel and map follow.
  workspace->undo_stack().undo();
  EXPECT_EQ(StoredAnswer("Пролог"), 2);
  EXPECT_EQ(app->main_window().actions_panel().stored_action(0), 2);
  EXPECT_EQ(window().scene().edges_from(0)[0]->link().to, 2);
}

TEST_F(StoryMapWindowTest, DroppingALinkOnEmptyMapChangesNothing) {
  const QPoint port = OnView(Card(0).LinkStart(LinkKind::kAnswer, 0) - QPointF(6, 0));
  QTest::mousePress(view().viewport(), Qt::LeftButton, {}, port);
  // The release at viewport pixel (2, 2) is off every card, so the drag has no target and the file
  // keeps answer 2.
  QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(StoredAnswer("Пролог"), 2);
}

TEST_F(StoryMapWindowTest, ADraggedCardKeepsItsPlaceUntilArranged) {
  const QPointF before = Card(1).pos();
  QTest::mousePress(view().viewport(), Qt::LeftButton, {}, CardCentre(1));
  QTest::mouseMove(view().viewport(), CardCentre(1) + QPoint(30, 40));
  QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, CardCentre(1) + QPoint(30, 40));
  const QPointF moved = Card(1).pos();
  ASSERT_NE(moved, before);
  // Dropping the card stores its place under the frame's name in the game folder; the values are
  // compared within 1 unit.
  const CardPlaces places = LoadCardPlaces(workspace->project().game_folder());
  ASSERT_EQ(places.count("Встреча"), 1u);
  EXPECT_NEAR(places.at("Встреча").x, moved.x(), 1);
  EXPECT_NEAR(places.at("Встреча").y, moved.y(), 1);

  // Arranging clears every stored place at once, before the new layout finishes; Settle then waits
  // for it, and the card returns to where it began.
  window().findChild<QToolButton*>(QStringLiteral("StoryMapArrange"))->click();
  EXPECT_TRUE(LoadCardPlaces(workspace->project().game_folder()).empty());
  Settle();
  EXPECT_EQ(Card(1).pos(), before);
  // Undoing the arrange brings the dragged place back; positions are compared as whole points.
  workspace->undo_stack().undo();
  EXPECT_EQ(Card(1).pos().toPoint(), moved.toPoint());
}

TEST_F(StoryMapWindowTest, TabWalksTheCardsAndEnterOpensOne) {
  app->frame_window().hide();
  view().setFocus();
  workspace->SelectFrame(0);
  // Tab steps the selection from frame 0 to 1, and Backtab steps it back.
  QTest::keyClick(view().viewport(), Qt::Key_Tab);
  EXPECT_EQ(workspace->selected_frame(), 1);
  QTest::keyClick(view().viewport(), Qt::Key_Backtab);
  EXPECT_EQ(workspace->selected_frame(), 0);
  // Return opens the selected frame, so the hidden frame window shows.
  QTest::keyClick(&view(), Qt::Key_Return);
  EXPECT_TRUE(app->frame_window().isVisible());
}

TEST_F(StoryMapWindowTest, SearchMarksCardsByNameOrText) {
  // Search returns how many cards match and marks them; "жили" finds "Жили-были", so case is
  // ignored and dialog text counts.
  EXPECT_EQ(window().Search(QStringLiteral("жили")), 1);
  EXPECT_TRUE(Card(0).matched());
  // Each search replaces the previous marks: "Глав" marks frame 2 by its name and unmarks frame 0.
  EXPECT_EQ(window().Search(QStringLiteral("Глав")), 1);
  EXPECT_TRUE(Card(2).matched());
  EXPECT_FALSE(Card(0).matched());
  EXPECT_EQ(window().Search(QString()), 0);
}

TEST_F(StoryMapWindowTest, ExportsAreSvgAndPng) {
  EXPECT_TRUE(window().RenderSvg().contains("<svg"));
  // The PNG export begins with the standard PNG file signature.
  EXPECT_TRUE(window().RenderPng().startsWith("\x89PNG"));
}

TEST_F(StoryMapWindowTest, ZoomKeysAndFitChangeTheScale) {
  const double fitted = view().zoom();
  // Plus zooms in from the fitted scale, and 0 returns exactly to the fit.
  QTest::keyClick(&view(), Qt::Key_Plus);
  EXPECT_GT(view().zoom(), fitted);
  QTest::keyClick(&view(), Qt::Key_0);
  EXPECT_DOUBLE_EQ(view().zoom(), fitted);
}

}  // namespace
}  // namespace editor
