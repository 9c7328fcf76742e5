// The game screen scaled to fit its window: every click, hover and press
// lands where the player sees it, and a double click is one click.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "gamedata/label_layout.h"
#include "player/ui/fitted_screen.h"
#include "player/ui/player_window.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

using gamedata::LabelKind;

FrameView AnswersView() {
  FrameView view;
  view.frame = 0;
  view.texts.message = gamedata::BreakLabel("Куда?", 100, 16, LabelKind::kText);
  view.texts.answers[0] = gamedata::BreakLabel("Налево", 90, 16, LabelKind::kAnswer);
  view.texts.answers[1] = gamedata::BreakLabel("Направо", 90, 16, LabelKind::kAnswer);
  view.texts.answers[2] = gamedata::BreakLabel("", 40, 16, LabelKind::kAnswer);  // empty
  view.texts.answers[3] = gamedata::BreakLabel("Назад", 40, 16, LabelKind::kAnswer);
  view.text_colour = 255;
  view.highlight_colour = 16711680;
  view.background_colour = 65280;  // green: the game screen, not the black around it
  ObjectView object;
  object.object.kind = gamedata::ObjectKind::kText;
  object.object.x = 600;
  object.object.y = 100;
  object.object.text = "Дверь";
  view.objects = {object};
  return view;
}

// Points of the 800 x 600 game screen.
constexpr QPoint kAnswer4(420 + 3, 479 + 81 + 3);
constexpr QPoint kEmptyAnswer3(420 + 1, 479 + 49 + 1);
constexpr QPoint kDialogBox(700, 590);
constexpr QPoint kObject(600 + 3, 100 + 3);

// Run on the 800 x 600 test screen, and again on a wide and on a
// high-density virtual screen: what is expected follows from the screen.
class FittedScreenTest : public testing::Test {
 protected:
  PlayerWindow& Shown(bool full_screen) {
    window = std::make_unique<PlayerWindow>(settings, false, colours);
    window->ShowFrame(AnswersView());
    window->SetFullScreen(full_screen);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    return *window;
  }
  QRect Screen() const { return window->screen()->geometry(); }
  // The scale and the corner at which the game screen shows full screen.
  double ExpectedScale() const {
    return std::min(Screen().width() / 800.0, Screen().height() / 600.0);
  }
  QPointF ExpectedCorner() const {
    return QPointF((Screen().width() - 800 * ExpectedScale()) / 2,
                   (Screen().height() - 600 * ExpectedScale()) / 2);
  }
  QPoint At(const QPoint& game_point) const {
    return window->fitted_screen().MapFromGameScreen(game_point);
  }
  QWindow* Handle() const { return window->windowHandle(); }

  gamedata::GameSettings settings;
  gamedata::ColourResolver colours;
  std::unique_ptr<PlayerWindow> window;
};

TEST_F(FittedScreenTest, FullScreenCoversTheScreenAndScalesTheGameToFit) {
  PlayerWindow& w = Shown(true);
  EXPECT_EQ(w.geometry(), Screen());
  EXPECT_TRUE(w.windowState() & Qt::WindowFullScreen);
  EXPECT_NEAR(w.fitted_screen().scale(), ExpectedScale(), 1e-9);
  const QPointF corner = ExpectedCorner();
  EXPECT_LE((QPointF(At(QPoint(0, 0))) - corner).manhattanLength(), 1.0);
  if (Screen().size() == QSize(800, 600)) {
    for (const QPoint p : {QPoint(0, 0), kAnswer4, QPoint(799, 599)}) {
      EXPECT_EQ(At(p), p);  // exactly where the geometry of the game says
    }
  }
  // On screen: the game screen where it maps, black around it.
  const QImage shown = w.grab().toImage();
  const double ratio = shown.devicePixelRatio();
  const auto pixel = [&](QPoint p) { return QColor(shown.pixel(p * ratio)); };
  EXPECT_EQ(pixel(At(QPoint(400, 300))), QColor(0, 255, 0));
  if (corner.x() >= 2) {
    EXPECT_EQ(pixel(QPoint(0, Screen().height() / 2)), QColor(Qt::black));
    EXPECT_EQ(pixel(QPoint(Screen().width() - 1, Screen().height() / 2)), QColor(Qt::black));
  }
}

// Where no window manager takes the full-screen request, the window covers
// the screen by its own geometry: it does so before anything answers.
TEST_F(FittedScreenTest, FullScreenCoversTheScreenEvenWhenNothingTakesTheRequest) {
  window = std::make_unique<PlayerWindow>(settings, false, colours);
  window->SetFullScreen(false);
  window->SetFullScreen(true);
  EXPECT_EQ(window->geometry(), Screen());
}

TEST_F(FittedScreenTest, TheWindowIs800x600CentredOnTheScreen) {
  PlayerWindow& w = Shown(false);
  QRect expected(QPoint(0, 0), QSize(800, 600));
  expected.moveCenter(Screen().center());
  EXPECT_EQ(w.geometry(), expected);
  EXPECT_FALSE(w.windowState() & Qt::WindowFullScreen);
  EXPECT_DOUBLE_EQ(w.fitted_screen().scale(), 1.0);
  EXPECT_EQ(At(kAnswer4), kAnswer4);
}

TEST_F(FittedScreenTest, ClicksHoversAndPressesMapThroughTheScale) {
  Shown(true);
  QSignalSpy answers(window.get(), &PlayerWindow::answerClicked);
  QSignalSpy dialog(window.get(), &PlayerWindow::dialogClicked);
  QSignalSpy objects(window.get(), &PlayerWindow::objectPressed);
  QSignalSpy hovered(window.get(), &PlayerWindow::hoverEntered);
  QTest::mouseMove(Handle(), At(kAnswer4));
  EXPECT_EQ(hovered.count(), 1);
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(kAnswer4));
  ASSERT_EQ(answers.count(), 1);
  EXPECT_EQ(answers.at(0).at(0).toInt(), 4);
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(kDialogBox), 500);
  EXPECT_EQ(dialog.count(), 1);
  QTest::mousePress(Handle(), Qt::RightButton, {}, At(kObject), 500);
  QTest::mouseRelease(Handle(), Qt::RightButton, {}, At(kObject));
  EXPECT_EQ(objects.count(), 1);
  // Just outside the answer's label, the click is the dialog box's.
  const QPoint beside_answer(kAnswer4.x() - 6, kAnswer4.y());
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(beside_answer), 500);
  EXPECT_EQ(answers.count(), 1);
  EXPECT_EQ(dialog.count(), 2);
  // The black band beside the game screen takes no click.
  if (ExpectedCorner().x() >= 2) {
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, QPoint(1, At(kAnswer4).y()), 500);
    EXPECT_EQ(answers.count() + dialog.count(), 3);
  }
}

// An answer without text is still a hot spot one blank wide at its place, so
// a press there is that answer and not the dialog box behind it.
TEST_F(FittedScreenTest, AnEmptyAnswerIsAHotSpotOneBlankWide) {
  for (const bool full_screen : {true, false}) {
    Shown(full_screen);
    auto* empty = window->game_screen().findChild<QLabel*>("Label13");
    ASSERT_NE(empty, nullptr);
    const QFontMetrics metrics(empty->font());
    EXPECT_EQ(empty->size(), QSize(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height()));
    EXPECT_TRUE(empty->isVisibleTo(&window->game_screen()));
    QSignalSpy answers(window.get(), &PlayerWindow::answerClicked);
    QSignalSpy dialog(window.get(), &PlayerWindow::dialogClicked);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(kEmptyAnswer3));
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.at(0).at(0).toInt(), 3);
    EXPECT_EQ(dialog.count(), 0);
  }
}

// Only a scaled game screen is drawn through the scene (where it is a window
// of its own); going between full screen and the window moves it in and out,
// and clicks and the picture follow it each time.
TEST_F(FittedScreenTest, TheGameScreenGoesThroughTheSceneOnlyWhenScaled) {
  // Hidden, the view has no size of its own to scale by: nothing enters the
  // scene before it shows.
  PlayerWindow hidden(settings, false, colours);
  hidden.SetFullScreen(false);
  hidden.SetFullScreen(true);
  EXPECT_FALSE(hidden.game_screen().isWindow());
  EXPECT_FALSE(hidden.fitted_screen().in_scene());

  PlayerWindow& w = Shown(true);
  const bool scales = ExpectedScale() != 1.0;
  QSignalSpy answers(window.get(), &PlayerWindow::answerClicked);
  int clicks = 0;
  for (const bool full_screen : {true, false, true, false}) {
    w.SetFullScreen(full_screen);
    QCoreApplication::processEvents();
    const bool scaled = full_screen && scales;
    EXPECT_EQ(w.fitted_screen().in_scene(), scaled) << full_screen;
    EXPECT_EQ(w.game_screen().isWindow(), scaled);
    EXPECT_TRUE(w.game_screen().isVisible());
    EXPECT_DOUBLE_EQ(w.fitted_screen().scale(), full_screen ? ExpectedScale() : 1.0);
    const QImage shown = w.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(At(QPoint(400, 300)) * shown.devicePixelRatio())),
              QColor(0, 255, 0));
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(kAnswer4), 500);
    ASSERT_EQ(answers.count(), ++clicks) << full_screen;
    EXPECT_EQ(answers.last().at(0).toInt(), 4);
  }
}

TEST_F(FittedScreenTest, ADoubleClickIsOneClick) {
  Shown(true);
  QSignalSpy answers(window.get(), &PlayerWindow::answerClicked);
  QSignalSpy dialog(window.get(), &PlayerWindow::dialogClicked);
  QSignalSpy objects(window.get(), &PlayerWindow::objectPressed);
  QTest::mouseDClick(Handle(), Qt::LeftButton, {}, At(kAnswer4));
  EXPECT_EQ(answers.count(), 1);
  QTest::mouseDClick(Handle(), Qt::LeftButton, {}, At(kDialogBox), 500);
  EXPECT_EQ(dialog.count(), 1);
  QTest::mouseDClick(Handle(), Qt::LeftButton, {}, At(kObject), 500);
  EXPECT_EQ(objects.count(), 1);
  // A single click after them counts again.
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(kAnswer4), 500);
  EXPECT_EQ(answers.count(), 2);
}

}  // namespace
}  // namespace player
