/*
 * Tests for GameMenuWindow, an 800×600 menu built from a game folder's pictures (found by
 * MenuPictures::Find), the game settings and a colour resolver. Each of the five items has a
 * picture view and a click area that share one geometry. That geometry is sized from the item's
 * file under "меню" when it can be read, otherwise from the 177×25 built-in button, and it is
 * centred across the window. The window reports hovering, clicks, Escape and activation through
 * signals. The arrows, Return and first letters choose among the visible items. Tests change the
 * fixture's folder or settings first and then call Make().
 */
#include "player/ui/game_menu_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "player/ui/fitted_screen.h"
#include "stage/hover_label.h"
#include "stage/picture_view.h"
#include "tests/support/temp_folder.h"

namespace player {
namespace {

using testing_support::TempFolder;

class GameMenuWindowTest : public testing::Test {
 protected:
  // Builds a window from whatever the fixture's folder and settings hold at the moment of the
  // call.
  std::unique_ptr<GameMenuWindow> Make() {
    return std::make_unique<GameMenuWindow>(MenuPictures::Find(gamedata::GameFolder(dir.path())),
                                            settings, colours);
  }
  TempFolder dir;
  gamedata::GameSettings settings;
  gamedata::ColourResolver colours;
};

TEST_F(GameMenuWindowTest, BuiltInButtonsAreCentredAndContinueStartsHidden) {
  auto menu = Make();
  EXPECT_EQ(menu->geometry(), QRect(0, 0, 800, 600));
  EXPECT_EQ(menu->windowTitle(), "Меню игры");
  EXPECT_EQ(menu->objectName(), "GameMenuWindow");
  // Rows are 40 pixels apart from 384. The x of 312 matches 400 - 177 / 2 in whole numbers (400 -
  // 88), just as the 200-wide picture below gives 400 - 100 = 300.
  const int tops[] = {384, 424, 464, 504, 544};
  // Click areas are looked up by object name, and the names do not follow item order: Label6
  // belongs to Continue and Label1 to Label4 to the other items.
  const char* click_names[] = {"Label6", "Label1", "Label2", "Label3", "Label4"};
  for (int item = 0; item < GameMenuWindow::kItemCount; ++item) {
    const auto which = static_cast<GameMenuWindow::Item>(item);
    EXPECT_EQ(menu->picture(which)->geometry(), QRect(312, tops[item], 177, 25)) << item;
    EXPECT_EQ(menu->game_screen().findChild<stage::HoverLabel*>(click_names[item]),
              menu->click_area(which));
    EXPECT_EQ(menu->click_area(which)->geometry(), menu->picture(which)->geometry());
    EXPECT_EQ(menu->click_area(which)->cursor().shape(), Qt::PointingHandCursor);
  }
  // isVisibleTo is used because the window is never shown in this test. Continue's picture and
  // click area both start hidden until SetContinueVisible(true).
  EXPECT_FALSE(menu->click_area(GameMenuWindow::kContinue)->isVisibleTo(&menu->game_screen()));
  EXPECT_FALSE(menu->picture(GameMenuWindow::kContinue)->isVisibleTo(&menu->game_screen()));
  EXPECT_TRUE(menu->click_area(GameMenuWindow::kNewGame)->isVisibleTo(&menu->game_screen()));
  menu->SetContinueVisible(true);
  EXPECT_TRUE(menu->click_area(GameMenuWindow::kContinue)->isVisibleTo(&menu->game_screen()));
}

TEST_F(GameMenuWindowTest, APictureFileSetsTheButtonSize) {
  QImage picture(200, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkRed);
  std::filesystem::create_directories(dir / "меню");
  ASSERT_TRUE(picture.save(QString::fromStdString((dir / "меню/выход.jpg").string()), "JPG"));
  auto menu = Make();
  // The wider picture moves the button to x 300 so it stays centred, while the top remains the
  // fifth row, 544.
  EXPECT_EQ(menu->picture(GameMenuWindow::kExit)->geometry(), QRect(300, 544, 200, 30));
  EXPECT_EQ(menu->click_area(GameMenuWindow::kExit)->geometry(), QRect(300, 544, 200, 30));
}

// Every item takes its own picture file, and the background its own; a
// picture file that the game may not read leaves the built-in button.
TEST_F(GameMenuWindowTest, EachItemAndTheBackgroundTakeTheirOwnFile) {
  // The file names are listed in Item order, so files[item] belongs to GameMenuWindow::Item(item).
  const char* files[GameMenuWindow::kItemCount] = {"продолжить", "новая игра", "сохранить",
                                                   "загрузить", "выход"};
  std::filesystem::create_directories(dir / "меню");
  const auto save = [&](const std::string& name, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(
        picture.save(QString::fromStdString((dir / ("меню/" + name + ".jpg")).string()), "JPG"));
  };
  for (int item = 0; item < GameMenuWindow::kItemCount; ++item) {
    // Each item gets a distinct size, from 100×20 up to 180×24, so a picture attached to the wrong
    // item would show up in the size check.
    save(files[item], QSize(100 + 20 * item, 20 + item));
  }
  save("фон", QSize(640, 480));
  auto menu = Make();
  for (int item = 0; item < GameMenuWindow::kItemCount; ++item) {
    const auto which = static_cast<GameMenuWindow::Item>(item);
    EXPECT_EQ(menu->picture(which)->size(), QSize(100 + 20 * item, 20 + item)) << files[item];
  }
  // Image1 is the background's picture view, found by object name.
  auto* background = menu->game_screen().findChild<stage::PictureView*>("Image1");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->picture().size(), QSize(640, 480));

  // Second window: the exit picture becomes a link to a real JPEG outside the game, and the
  // background becomes a FIFO. The window must fall back to the built-in button and an empty
  // background rather than follow the link or wait on the pipe.
  TempFolder outside;
  std::filesystem::remove(dir / "меню/выход.jpg");
  // The link target is a copy of a valid picture, so only the link itself can explain the built-in
  // size.
  std::filesystem::copy_file(dir / "меню/загрузить.jpg", outside / "чужая.jpg");
  std::filesystem::create_symlink(outside / "чужая.jpg", dir / "меню/выход.jpg");
  std::filesystem::remove(dir / "меню/фон.jpg");
  ASSERT_EQ(::mkfifo((dir / "меню/фон.jpg").c_str(), 0644), 0);
  auto guarded = Make();
  EXPECT_EQ(guarded->picture(GameMenuWindow::kExit)->size(), QSize(177, 25));  // built in
  EXPECT_TRUE(guarded->game_screen().findChild<stage::PictureView*>("Image1")->picture().isNull());
}

// Drawn at its own size, a larger background shows its top-left part.
TEST_F(GameMenuWindowTest, ALargerBackgroundShowsItsTopLeftPartUnscaled) {
  QImage picture(1600, 1200, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  // Red covers exactly the window-sized top-left 800×600 and blue covers the rest. If the picture
  // were scaled down, (780, 580) would map to about (1560, 1160) and show blue.
  QPainter(&picture).fillRect(0, 0, 800, 600, Qt::red);
  std::filesystem::create_directories(dir / "меню");
  ASSERT_TRUE(picture.save(QString::fromStdString((dir / "меню/фон.jpg").string()), "JPG"));
  auto menu = Make();
  const QImage shown = menu->game_screen().findChild<stage::PictureView*>("Image1")->picture();
  // JPEG blurs colours near edges, so the checks use thresholds and sample 20 pixels inside the
  // red area.
  ASSERT_GE(shown.width(), 790);
  EXPECT_GT(qRed(shown.pixel(780, 580)), 200);
  EXPECT_LT(qBlue(shown.pixel(780, 580)), 60);
}

TEST_F(GameMenuWindowTest, TheGameScreenFillsTheWindowAndActivationIsTold) {
  auto menu = Make();
  QSignalSpy activated(menu.get(), &GameMenuWindow::activated);
  menu->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(menu->fitted_screen().geometry(), menu->rect());
  // Counted from the value before the event, because showing the window may already have produced
  // activations.
  const qsizetype before = activated.count();
  QEvent activation(QEvent::WindowActivate);
  QCoreApplication::sendEvent(menu.get(), &activation);
  EXPECT_EQ(activated.count(), before + 1);
}

TEST_F(GameMenuWindowTest, PointsDisplayFollowsTheSettings) {
  settings.points_caption = "Золото:";
  // The test expects colour value 255 to come out as QColor(255, 0, 0) on the points label.
  settings.points_colour = 255;
  auto menu = Make();
  menu->SetPointsText("Золото: 0");
  auto* points = menu->game_screen().findChild<QLabel*>("Label5");
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->text(), "Золото: 0");
  EXPECT_EQ(points->pos(), QPoint(8, 8));
  EXPECT_EQ(points->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_TRUE(points->isVisibleTo(&menu->game_screen()));

  // Only the second window sees points_in_menu off. Its Label5 still exists but is hidden.
  settings.points_in_menu = false;
  auto hidden = Make();
  EXPECT_FALSE(
      hidden->game_screen().findChild<QLabel*>("Label5")->isVisibleTo(&hidden->game_screen()));
}

TEST_F(GameMenuWindowTest, HoverClicksAndEscapeAreReported) {
  auto menu = Make();
  QSignalSpy hovered(menu.get(), &GameMenuWindow::hovered);
  QSignalSpy clicked(menu.get(), &GameMenuWindow::itemClicked);
  QSignalSpy escape(menu.get(), &GameMenuWindow::escapePressed);
  QEvent enter(QEvent::Enter);
  // Entering a click area and entering the points label (Label5) each count as one hover.
  QCoreApplication::sendEvent(menu->click_area(GameMenuWindow::kSave), &enter);
  QCoreApplication::sendEvent(menu->game_screen().findChild<QWidget*>("Label5"), &enter);
  EXPECT_EQ(hovered.count(), 2);
  QTest::mouseClick(menu->click_area(GameMenuWindow::kLoad), Qt::LeftButton);
  ASSERT_EQ(clicked.count(), 1);
  // itemClicked carries the Item value as its first argument.
  EXPECT_EQ(clicked.at(0).at(0).toInt(), GameMenuWindow::kLoad);
  QTest::keyClick(menu.get(), Qt::Key_Escape);
  EXPECT_EQ(escape.count(), 1);
}

TEST_F(GameMenuWindowTest, TheMenuIsPlayedFromTheKeyboard) {
  auto menu = Make();
  QSignalSpy hovered(menu.get(), &GameMenuWindow::hovered);
  QSignalSpy clicked(menu.get(), &GameMenuWindow::itemClicked);
  // "Продолжить" is hidden: the arrows pass it by, round the menu.
  QTest::keyClick(menu.get(), Qt::Key_Down);
  // The first Down lands on New Game.
  EXPECT_EQ(menu->marked_item(), GameMenuWindow::kNewGame);
  // Up from New Game wraps round to Exit, because Continue before it is hidden.
  QTest::keyClick(menu.get(), Qt::Key_Up);
  EXPECT_EQ(menu->marked_item(), GameMenuWindow::kExit);
  // Two Downs go from Exit to New Game (skipping Continue) and then to Save.
  QTest::keyClick(menu.get(), Qt::Key_Down);
  QTest::keyClick(menu.get(), Qt::Key_Down);
  EXPECT_EQ(menu->marked_item(), GameMenuWindow::kSave);
  // Each of the four arrow presses reports a hover, and none of them clicks.
  EXPECT_EQ(hovered.count(), 4);
  EXPECT_TRUE(clicked.isEmpty());
  QTest::keyClick(menu.get(), Qt::Key_Return);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.back().at(0).toInt(), GameMenuWindow::kSave);

  // First letters, on either layout; a hidden item is not chosen.
  const struct {
    QString text;
    Qt::Key key;
    int item;
  } letters[] = {
      {QStringLiteral("н"), Qt::Key_unknown, GameMenuWindow::kNewGame},
      {QStringLiteral("З"), Qt::Key_unknown, GameMenuWindow::kLoad},
      {QStringLiteral("d"), Qt::Key_D, GameMenuWindow::kExit},
  };
  for (const auto& letter : letters) {
    QKeyEvent press(QEvent::KeyPress, letter.key, Qt::NoModifier, letter.text);
    QCoreApplication::sendEvent(menu.get(), &press);
    EXPECT_EQ(clicked.back().at(0).toInt(), letter.item) << letter.text.toStdString();
  }
  // While Continue is hidden, its letter "п" must click nothing. Once Continue is shown, the same
  // event chooses it.
  const auto before = clicked.count();
  QKeyEvent hidden(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("п"));
  QCoreApplication::sendEvent(menu.get(), &hidden);
  EXPECT_EQ(clicked.count(), before);
  menu->SetContinueVisible(true);
  QCoreApplication::sendEvent(menu.get(), &hidden);
  EXPECT_EQ(clicked.back().at(0).toInt(), GameMenuWindow::kContinue);
}

TEST_F(GameMenuWindowTest, EveryItemHasItsNameForScreenReaders) {
  auto menu = Make();
  const std::pair<GameMenuWindow::Item, const char*> names[] = {
      {GameMenuWindow::kContinue, "Продолжить"}, {GameMenuWindow::kNewGame, "Новая игра"},
      {GameMenuWindow::kSave, "Сохранить"},      {GameMenuWindow::kLoad, "Загрузить"},
      {GameMenuWindow::kExit, "Выход"},
  };
  // The picture and the click area of each item both carry the item's name.
  for (const auto& [item, name] : names) {
    EXPECT_EQ(menu->picture(item)->accessibleName(), QString::fromUtf8(name));
    EXPECT_EQ(menu->click_area(item)->accessibleName(), QString::fromUtf8(name));
  }
}

}  // namespace
}  // namespace player
