// The whole player without a screen: the windows, the session and the
// pictures decoded ahead, driven as the user drives them.
#include "player/ui/player_application.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "player/core/audio_slot.h"
#include "player/ui/fitted_screen.h"
#include "player/ui/game_menu_window.h"
#include "player/ui/guarded_application.h"
#include "player/ui/picture_prefetch.h"
#include "player/ui/player_window.h"
#include "stage/frame_stage.h"
#include "stage/hover_label.h"
#include "stage/picture_view.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

using player_testing::GameFixture;

void WritePicture(GameFixture& game, const std::string& frame, const std::string& file, QSize size,
                  QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  const auto path = game.folder / ("Кадры/" + frame + "/" + file);
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "JPG"));
}

// A sound device that runs out of memory while armed, on the frame sound.
class FailingAudio : public player_testing::RecordingAudio {
 public:
  void Play(int slot, const std::filesystem::path& file, bool loop) override {
    if (armed && slot == kFrameSoundSlot) {
      throw std::bad_alloc();
    }
    RecordingAudio::Play(slot, file, loop);
  }
  bool armed = false;
};

class PlayerApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    game.SetFrames({"А", "Б", "В"});
    game.SetDialog("А", "[диалог]\nответ1=Дальше\n[действия]\nответ1=1\n");
    game.SetDialog("Б", "[диалог]\nответ1=Дальше\n[действия]\nответ1=2\n");
  }
  PlayerApplication& Start(bool debug = false) {
    PlayerApplication::Config config{
        gamedata::GameFolder(game.folder.path()), debug, {}, &messages};
    app = std::make_unique<PlayerApplication>(config, audio);
    app->Start();
    return *app;
  }
  void ClickMenu(GameMenuWindow::Item item) {
    QTest::mouseClick(app->menu_window().click_area(item), Qt::LeftButton);
  }
  void NewGame() {
    ClickMenu(GameMenuWindow::kNewGame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->player_window()));
  }
  // A point of the game screen in the frame window, through its scale.
  QPoint At(const QPoint& game_point) {
    return app->player_window().fitted_screen().MapFromGameScreen(game_point);
  }
  QWindow* FrameWindow() { return app->player_window().windowHandle(); }

  GameFixture game;
  FailingAudio audio;
  player_testing::RecordingMessages messages;
  std::unique_ptr<PlayerApplication> app;
};

constexpr QPoint kAnswer1(24 + 3, 479 + 49 + 3);

// A right-button press on an object moves on to the object's frame; ESC
// brings the menu back with its continue item.
TEST_F(PlayerApplicationTest, ObjectPressPresentsItsFrame) {
  game.WriteFrameFile("А", "Глубина объектов.ini", "[Глубина объектов]\n1=label\n");
  game.WriteFrameFile("А", "Текстовые_объекты.ini", "[0]\nактив=1\nтекст=Дальше\nдействие=2\n");
  Start();
  NewGame();
  ASSERT_EQ(app->session().current_frame(), 0);
  EXPECT_TRUE(app->player_window().isVisible());
  EXPECT_FALSE(app->menu_window().isVisible());
  auto* object = app->player_window().game_screen().findChild<QWidget*>("label0");
  ASSERT_NE(object, nullptr);
  QTest::mousePress(object, Qt::RightButton, {}, QPoint(1, 1));
  EXPECT_EQ(app->session().current_frame(), 2);
  QTest::mouseRelease(object, Qt::RightButton, {}, QPoint(1, 1));  // no button left down

  QTest::keyClick(&app->player_window(), Qt::Key_Escape);
  EXPECT_TRUE(app->menu_window().isVisible());
  EXPECT_FALSE(app->player_window().isVisible());
  EXPECT_TRUE(app->menu_window().click_area(GameMenuWindow::kContinue)->isVisible());
}

// Before, the second press of a double click acted on the next frame's
// answer too, skipping a frame and applying its points and variables.
TEST_F(PlayerApplicationTest, ADoubleClickOnAnAnswerMovesOneFrame) {
  Start();
  NewGame();
  const int before = app->session().presentation_count();
  QTest::mouseDClick(FrameWindow(), Qt::LeftButton, {}, At(kAnswer1));
  EXPECT_EQ(app->session().current_frame(), 1);
  EXPECT_EQ(app->session().presentation_count(), before + 1);
  QTest::mouseClick(FrameWindow(), Qt::LeftButton, {}, At(kAnswer1), 500);
  EXPECT_EQ(app->session().current_frame(), 2);
}

TEST_F(PlayerApplicationTest, TheDebugListPresentsTheLineClickedEvenWhenItIsSelected) {
  Start(true);
  NewGame();
  auto* list = app->player_window().game_screen().findChild<QListWidget*>("ep");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->currentRow(), 0);
  const auto line = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
  int presented = app->session().presentation_count();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line(0));  // the selected line
  EXPECT_EQ(app->session().presentation_count(), ++presented);
  EXPECT_EQ(app->session().current_frame(), 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line(2), 500);
  EXPECT_EQ(app->session().presentation_count(), ++presented);
  EXPECT_EQ(app->session().current_frame(), 2);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line(1), 500);
  EXPECT_EQ(app->session().presentation_count(), ++presented);
  EXPECT_EQ(app->session().current_frame(), 1);
}

TEST_F(PlayerApplicationTest, WithoutDebugModeThereIsNoFrameList) {
  Start();
  EXPECT_EQ(app->player_window().game_screen().findChild<QListWidget*>(), nullptr);
}

// The menu comes up alone; the frame window is made for the first frame, in
// the mode chosen meanwhile.
TEST_F(PlayerApplicationTest, TheFrameWindowIsMadeForTheFirstFrameInTheChosenMode) {
  const auto frame_windows = [] {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      count += dynamic_cast<PlayerWindow*>(window) != nullptr ? 1 : 0;
    }
    return count;
  };
  Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->menu_window()));
  EXPECT_EQ(frame_windows(), 0);
  QTest::keyClick(&app->menu_window(), Qt::Key_Return, Qt::AltModifier);  // to a window
  EXPECT_EQ(frame_windows(), 0);
  NewGame();
  EXPECT_EQ(frame_windows(), 1);
  EXPECT_FALSE(app->player_window().windowState() & Qt::WindowFullScreen);
  EXPECT_EQ(app->player_window().size(), QSize(800, 600));
}

// The points show in the menu from the start and in the frame window from
// its first frame, and both follow the game.
TEST_F(PlayerApplicationTest, PointsShowInBothWindowsAndFollowTheGame) {
  game.SetDialog("Б", "[диалог]\nответ1=Дальше\n[действия]\nответ1=2\nочки=0\n");  // adds one
  Start();
  const auto* menu_points = app->menu_window().game_screen().findChild<QLabel*>("Label5");
  ASSERT_NE(menu_points, nullptr);
  EXPECT_EQ(menu_points->text().toStdString(), app->session().points_text());
  NewGame();
  const auto frame_points = [&] {
    return app->player_window()
        .game_screen()
        .findChild<stage::FrameStage*>()
        ->points_label()
        ->text()
        .toStdString();
  };
  EXPECT_EQ(frame_points(), app->session().points_text());
  const std::string before = app->session().points_text();
  QTest::mouseClick(FrameWindow(), Qt::LeftButton, {}, At(kAnswer1));  // to Б
  EXPECT_NE(app->session().points_text(), before);
  EXPECT_EQ(frame_points(), app->session().points_text());
  QTest::keyClick(&app->player_window(), Qt::Key_Escape);
  EXPECT_EQ(menu_points->text().toStdString(), app->session().points_text());
}

TEST_F(PlayerApplicationTest, TheMenusCaptionIsItsOwn) {
  Start();
  EXPECT_EQ(app->menu_window().windowTitle(), "Меню игры");
  EXPECT_TRUE(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName() ||
              QGuiApplication::applicationDisplayName().isEmpty());
}

// Out of memory in the middle of a command: the player says which command
// failed and why, and the menu is back; the game goes on from there.
TEST_F(PlayerApplicationTest, AFailingCommandSaysWhatFailedAndReturnsToTheMenu) {
  Start();
  audio.armed = true;
  ClickMenu(GameMenuWindow::kNewGame);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back(),
            "Не удалось выполнить действие «Новая игра»: не хватает памяти. Игра возвращается в "
            "меню.");
  EXPECT_TRUE(app->menu_window().isVisible());
  EXPECT_FALSE(app->player_window().isVisible());
  EXPECT_EQ(app->session().screen(), Screen::kMenu);
  audio.armed = false;
  ClickMenu(GameMenuWindow::kContinue);
  EXPECT_EQ(app->session().screen(), Screen::kFrame);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->player_window()));

  audio.armed = true;
  QTest::mouseClick(FrameWindow(), Qt::LeftButton, {}, At(kAnswer1));
  EXPECT_EQ(messages.shown.back().rfind("Не удалось выполнить действие «переход к кадру»", 0), 0u);
  EXPECT_TRUE(app->menu_window().isVisible());
}

// An exception out of a window's event handler, outside any command: the
// application says so and brings the menu back; the program goes on.
TEST_F(PlayerApplicationTest, AFailingEventHandlerIsReportedAndTheMenuComesBack) {
  struct Throwing : QObject {
    bool event(QEvent*) override { throw std::bad_alloc(); }
  };
  auto* guarded = qobject_cast<GuardedApplication*>(QCoreApplication::instance());
  ASSERT_NE(guarded, nullptr);
  Start();
  NewGame();
  guarded->SetFailureHandler([this](const std::string& reason) { app->ReportFailure(reason); });
  Throwing object;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&object, &event);
  guarded->SetFailureHandler({});
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back(),
            "Не удалось выполнить действие «обработка события окна»: не хватает памяти. Игра "
            "возвращается в меню.");
  EXPECT_TRUE(app->menu_window().isVisible());
  EXPECT_EQ(app->session().screen(), Screen::kMenu);
}

TEST_F(PlayerApplicationTest, TheFramesOneClickAwayArePresentedFromMemory) {
  WritePicture(game, "Б", "фон.jpg", QSize(800, 600), Qt::red);
  WritePicture(game, "Б", "диалог.jpg", QSize(800, 121), Qt::green);
  WritePicture(game, "В", "фон.jpg", QSize(800, 600), Qt::red);
  Start();
  NewGame();
  app->prefetch().WaitUntilIdle();
  const std::size_t frame_b = 800 * 600 * 4 + 800 * 121 * 4;
  EXPECT_EQ(app->prefetch().held_bytes(), frame_b);  // frame Б, all of it

  QTest::mouseClick(FrameWindow(), Qt::LeftButton, {}, At(kAnswer1));
  ASSERT_EQ(app->session().current_frame(), 1);
  const auto* background = app->player_window().game_screen().findChild<stage::PictureView*>("fon");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->picture().size(), QSize(800, 600));
  EXPECT_GT(qRed(background->picture().pixel(400, 300)), 200);
  app->prefetch().WaitUntilIdle();
  EXPECT_EQ(app->prefetch().held_bytes(), 800u * 600 * 4);  // now frame В, and no more Б

  // A picture changed since it was decoded ahead is decoded again.
  WritePicture(game, "В", "фон.jpg", QSize(800, 600), Qt::blue);
  QTest::mouseClick(FrameWindow(), Qt::LeftButton, {}, At(kAnswer1), 500);
  ASSERT_EQ(app->session().current_frame(), 2);
  EXPECT_GT(qBlue(background->picture().pixel(400, 300)), 200);
  EXPECT_LT(qRed(background->picture().pixel(400, 300)), 60);
}

TEST(PicturePrefetchTest, HoldsNoMoreThanItsBudget) {
  GameFixture game;
  game.SetFrames({"А", "Б"});
  WritePicture(game, "Б", "фон.jpg", QSize(800, 600), Qt::red);
  WritePicture(game, "Б", "диалог.jpg", QSize(800, 121), Qt::red);
  PicturePrefetch small(gamedata::GameFolder(game.folder.path()), 800 * 600 * 4 + 100);
  small.Prefetch({"Б"});
  small.WaitUntilIdle();
  EXPECT_EQ(small.held_bytes(), 800u * 600 * 4);  // the background; the dialog box would pass it
  PicturePrefetch none(gamedata::GameFolder(game.folder.path()), 1000);
  none.Prefetch({"Б"});
  none.WaitUntilIdle();
  EXPECT_EQ(none.held_bytes(), 0u);
  // What it does not hold is decoded when asked for, all the same.
  bool meanwhile = false;
  const std::vector<QImage> pictures =
      none.Pictures({{game.folder / "Кадры/Б/фон.jpg", {QSize(800, 600), false}},
                     {game.folder / "Кадры/Б/диалог.jpg", {QSize(800, 121), false}},
                     {game.folder / "Кадры/Б/нет.jpg", {QSize(800, 121), false}}},
                    [&] { meanwhile = true; });
  EXPECT_TRUE(meanwhile);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].size(), QSize(800, 600));
  EXPECT_EQ(pictures[1].size(), QSize(800, 121));
  EXPECT_TRUE(pictures[2].isNull());
}

// Alt+Enter in either window switches both between full screen and an
// 800 x 600 window centred on the screen, and back.
TEST_F(PlayerApplicationTest, AltEnterSwitchesBothWindowsBetweenFullScreenAndAWindow) {
  Start();
  QRect centred(QPoint(0, 0), QSize(800, 600));
  centred.moveCenter(app->menu_window().screen()->geometry().center());
  const auto expect_mode = [&](bool full) {
    QCoreApplication::processEvents();  // the platform applies a window state on its own time
    EXPECT_EQ(app->full_screen(), full);
    for (QWidget* window : {static_cast<QWidget*>(&app->menu_window()),
                            static_cast<QWidget*>(&app->player_window())}) {
      EXPECT_EQ((window->windowState() & Qt::WindowFullScreen) != 0, full);
      if (window->isVisible()) {
        EXPECT_EQ(window->geometry(), full ? window->screen()->geometry() : centred);
      }
    }
  };
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->menu_window()));
  expect_mode(true);
  QTest::keyClick(&app->menu_window(), Qt::Key_Return, Qt::AltModifier);
  expect_mode(false);
  NewGame();
  QTest::keyClick(&app->player_window(), Qt::Key_Enter, Qt::AltModifier);
  expect_mode(true);
  QTest::keyClick(&app->player_window(), Qt::Key_Return);  // Enter alone does nothing
  expect_mode(true);
  EXPECT_EQ(app->session().screen(), Screen::kFrame);
}

}  // namespace
}  // namespace player
