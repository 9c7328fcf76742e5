/*
 * Tests PlayerWindow on its own, without the application or a session. Each test builds a fresh
 * window through the fixture, passes FrameView values to ShowFrame, finds the child widgets under
 * game_screen by object name and checks their geometry, fonts, palette colours, visibility and
 * stacking order. QSignalSpy records the signals the window emits for clicks, keys, hover, Escape,
 * close and the debug list. The window is mostly never shown, so events go straight to widgets
 * through sendEvent or QTest rather than through real mouse movement. A last test paints a
 * PictureView on its own.
 */
#include "player/ui/player_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "player/ui/game_menu_window.h"
#include "stage/hover_label.h"
#include "stage/picture_view.h"
#include "tests/player/game_fixture.h"

namespace player {
namespace {

using gamedata::LabelKind;

// The EXPECT names the missing widget in the failure output, but the lookup still returns the
// pointer, so the caller can get null back.
template <typename T = QWidget>
T* Find(QWidget& root, const char* name) {
  T* widget = root.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Every colour check reads this role, because the window sets text colours through the label's
// palette.
QColor TextColour(QWidget* label) {
  return label->palette().color(QPalette::WindowText);
}

class PlayerWindowTest : public testing::Test {
 protected:
  // Each call replaces any earlier window. The frame list's second line keeps its leading tab,
  // which the debug-list test later expects verbatim.
  PlayerWindow& Window(bool debug = false) {
    window = std::make_unique<PlayerWindow>(settings, debug, colours);
    window->SetFrameList({"Пролог", "\tВстреча", "Глава"});
    return *window;
  }
  // Frame 1 makes the debug list select row 1. The colour numbers put red in the low byte: 255
  // reads back as (255,0,0), 65280 as green and 16711680 as blue.
  FrameView SampleView() const {
    FrameView view;
    view.frame = 1;
    // 150 characters broken at a width of 100 give two lines, which the layout test below expects.
    view.texts.message = gamedata::BreakLabel(std::string(150, 'm'), 100, 16, LabelKind::kText);
    view.texts.background_text = gamedata::BreakLabel("Утро", 80, 20, LabelKind::kText);
    // 41 characters broken at 40 also give two lines, so this answer's label is two lines tall.
    view.texts.answers[0] = gamedata::BreakLabel(std::string(41, 'a'), 40, 16, LabelKind::kAnswer);
    view.texts.answers[1] = gamedata::BreakLabel("Нет", 90, 16, LabelKind::kAnswer);
    view.text_colour = 255;                   // red
    view.highlight_colour = 16711680;         // blue
    view.background_text_colour = -16777211;  // window background: white
    view.background_colour = 65280;           // green
    return view;
  }

  gamedata::GameSettings settings;
  gamedata::ColourResolver colours;
  std::unique_ptr<PlayerWindow> window;
};

// The default settings place everything on an 800 x 600 game screen that starts at the origin.
TEST_F(PlayerWindowTest, LayoutMatchesTheGameScreen) {
  PlayerWindow& w = Window();
  EXPECT_EQ(w.geometry(), QRect(0, 0, 800, 600));
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Find(w.game_screen(), "fon")->geometry(), QRect(0, 0, 800, 600));
  EXPECT_EQ(Find(w.game_screen(), "Image2")->geometry(), QRect(0, 479, 800, 121));
  struct Expected {
    const char* name;
    QPoint place;
    int pixels;
    bool bold;
  };
  // Each row gives a label's name, its top-left corner on the game screen, its font pixel size and
  // whether the font is bold.
  for (const Expected& e :
       {Expected{"Label3", {24, 32}, 16, false}, Expected{"Label4", {8, 8}, 13, true},
        Expected{"Label1", {24, 4}, 13, false}, Expected{"Label11", {24, 49}, 13, true},
        Expected{"Label12", {24, 81}, 13, true}, Expected{"Label13", {420, 49}, 13, true},
        Expected{"Label14", {420, 81}, 13, true}}) {
    QWidget* label = Find(w.game_screen(), e.name);
    EXPECT_EQ(label->pos(), e.place) << e.name;
    EXPECT_EQ(label->font().pixelSize(), e.pixels) << e.name;
    EXPECT_EQ(label->font().bold(), e.bold) << e.name;
  }
  // Answers show a pointing hand and the background keeps the arrow, so hovering alone tells the
  // player what can be clicked.
  EXPECT_EQ(Find(w.game_screen(), "Label11")->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Find(w.game_screen(), "fon")->cursor().shape(), Qt::ArrowCursor);
  // Without debug mode there is no frame list at all, not even a hidden one.
  EXPECT_EQ(w.game_screen().findChild<QWidget*>("Panel1"), nullptr);
  EXPECT_EQ(w.game_screen().findChild<QWidget*>("ep"), nullptr);
}

// One ShowFrame call must fill in the texts, line breaks, label heights and all four colours.
TEST_F(PlayerWindowTest, ShowsTextsBrokenIntoLinesWithTheirColours) {
  PlayerWindow& w = Window();
  w.ShowFrame(SampleView());
  auto* message = Find<QLabel>(w.game_screen(), "Label1");
  // Message lines each end with a newline, so 150 'm' give 100 'm', a newline, 50 'm' and a
  // trailing newline.
  EXPECT_EQ(message->text(), QString(100, 'm') + "\n" + QString(50, 'm') + "\n");
  EXPECT_EQ(message->height(), 32);
  auto* answer1 = Find<QLabel>(w.game_screen(), "Label11");
  // Answer lines have no trailing newline; two lines at 16 pixels each make the label 32 pixels
  // tall.
  EXPECT_EQ(answer1->text(), QString(40, 'a') + "\na");
  EXPECT_EQ(answer1->height(), 32);
  EXPECT_EQ(Find<QLabel>(w.game_screen(), "Label12")->text(), "Нет");
  EXPECT_EQ(Find<QLabel>(w.game_screen(), "Label3")->text(), "Утро");
  EXPECT_EQ(TextColour(message), QColor(255, 0, 0));
  EXPECT_EQ(TextColour(answer1), QColor(255, 0, 0));
  // The background text colour is resolved through ColourResolver, which turns this value into
  // white.
  EXPECT_EQ(TextColour(Find(w.game_screen(), "Label3")), QColor(255, 255, 255));
  EXPECT_EQ(Find<stage::PictureView>(w.game_screen(), "fon")->background_colour(),
            QColor(0, 255, 0));
  EXPECT_EQ(Find<stage::PictureView>(w.game_screen(), "Image2")->background_colour(),
            QColor(0, 255, 0));
}

// Switching dialog_visible off and back on must hide and then restore the dialog box and the
// labels on it.
TEST_F(PlayerWindowTest, HiddenDialogBoxHidesMessageAndAnswers) {
  PlayerWindow& w = Window();
  FrameView view = SampleView();
  view.dialog_visible = false;
  w.ShowFrame(view);
  // isVisibleTo is measured relative to the game screen because the window itself is never shown.
  EXPECT_FALSE(Find(w.game_screen(), "Image2")->isVisibleTo(&w.game_screen()));
  EXPECT_FALSE(Find(w.game_screen(), "Label11")->isVisibleTo(&w.game_screen()));
  view.dialog_visible = true;
  w.ShowFrame(view);
  EXPECT_TRUE(Find(w.game_screen(), "Label11")->isVisibleTo(&w.game_screen()));
}

TEST_F(PlayerWindowTest, HoverSwapsToTheHighlightAndBack) {
  PlayerWindow& w = Window();
  w.ShowFrame(SampleView());
  // hoverEntered fires once per Enter, even though the window is not on screen.
  QSignalSpy hovered(&w, &PlayerWindow::hoverEntered);
  QWidget* answer = Find(w.game_screen(), "Label12");
  QEvent enter(QEvent::Enter);
  // A synthetic Enter event stands in for the mouse; the label must swap to the highlight colour
  // and back on Leave.
  QApplication::sendEvent(answer, &enter);
  EXPECT_EQ(TextColour(answer), QColor(0, 0, 255));
  EXPECT_EQ(hovered.count(), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(answer, &leave);
  EXPECT_EQ(TextColour(answer), QColor(255, 0, 0));
}

// Only a left click on an answer counts as an answer, and it reports its number, 2 for Label12.
// Left clicks on the message and on the dialog box count as dialog clicks. A right click on an
// answer emits neither signal.
TEST_F(PlayerWindowTest, ClicksReportAnswersAndTheDialog) {
  PlayerWindow& w = Window();
  w.ShowFrame(SampleView());
  QSignalSpy answers(&w, &PlayerWindow::answerClicked);
  QSignalSpy dialog(&w, &PlayerWindow::dialogClicked);
  QTest::mouseClick(Find(w.game_screen(), "Label12"), Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseClick(Find(w.game_screen(), "Label1"), Qt::LeftButton, {}, QPoint(2, 2));
  // (700,110) lies inside the 800 x 121 dialog box, clear of every label.
  QTest::mouseClick(Find(w.game_screen(), "Image2"), Qt::LeftButton, {}, QPoint(700, 110));
  QTest::mouseClick(Find(w.game_screen(), "Label11"), Qt::RightButton, {}, QPoint(2, 2));
  ASSERT_EQ(answers.count(), 1);
  EXPECT_EQ(answers.at(0).at(0).toInt(), 2);
  EXPECT_EQ(dialog.count(), 2);
}

TEST_F(PlayerWindowTest, KeysClickTheAnswersAndTheDialog) {
  PlayerWindow& w = Window();
  FrameView view = SampleView();
  w.ShowFrame(view);
  QSignalSpy answers(&w, &PlayerWindow::answerClicked);
  QSignalSpy dialog(&w, &PlayerWindow::dialogClicked);
  // The keys 1 to 4 give answers 1 to 4; a keypad 4 adds a fifth emission, so the count is 5 while
  // the loop checks only the first four.
  for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4}) {
    QTest::keyClick(&w, key);
  }
  QTest::keyClick(&w, Qt::Key_4, Qt::KeypadModifier);
  ASSERT_EQ(answers.count(), 5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(answers.at(i).at(0).toInt(), i + 1);
  }
  // Return and Space click the dialog, and 5 emits nothing, so the dialog count is 2.
  QTest::keyClick(&w, Qt::Key_Return);
  QTest::keyClick(&w, Qt::Key_Space);
  QTest::keyClick(&w, Qt::Key_5);
  EXPECT_EQ(dialog.count(), 2);
  // A held key clicks once.
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"), true);
  QApplication::sendEvent(&w, &repeated);
  EXPECT_EQ(answers.count(), 5);
  // Without the dialog box there is nothing to click.
  view.dialog_visible = false;
  w.ShowFrame(view);
  QTest::keyClick(&w, Qt::Key_1);
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(answers.count(), 5);
  EXPECT_EQ(dialog.count(), 2);
}

// The description joins the background text, the message and each answer as "Ответ N: text", one
// per line. With the dialog hidden, only the background text remains.
TEST_F(PlayerWindowTest, AScreenReaderIsGivenTheFramesTexts) {
  PlayerWindow& w = Window();
  FrameView view = SampleView();
  view.texts.message = gamedata::BreakLabel("Куда пойдём?", 100, 16, LabelKind::kText);
  w.ShowFrame(view);
  EXPECT_EQ(w.accessibleDescription(), QStringLiteral("Утро\nКуда пойдём?\nОтвет 1: ") +
                                           QString(41, QLatin1Char('a')) +
                                           QStringLiteral("\nОтвет 2: Нет"));
  view.dialog_visible = false;
  w.ShowFrame(view);
  EXPECT_EQ(w.accessibleDescription(), QStringLiteral("Утро"));
}

TEST_F(PlayerWindowTest, EscapeAndCloseReturnToTheMenu) {
  PlayerWindow& w = Window(true);
  QSignalSpy escape(&w, &PlayerWindow::escapePressed);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_EQ(escape.count(), 1);
  QTest::keyClick(&w, Qt::Key_A);
  EXPECT_EQ(escape.count(), 1);
  // Closing the window is reported as escapePressed too, which makes the count 2.
  w.close();
  EXPECT_EQ(escape.count(), 2);
}

// In debug mode the window builds Panel1 and the list "ep" from the frame list given in Window().
TEST_F(PlayerWindowTest, DebugListShowsTheFramesAndPresentsTheChosenOne) {
  PlayerWindow& w = Window(true);
  w.show();
  QWidget* panel = Find(w.game_screen(), "Panel1");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 113, 597));
  auto* list = Find<QListWidget>(w.game_screen(), "ep");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), "\tВстреча");
  QSignalSpy selected(&w, &PlayerWindow::frameSelected);
  w.ShowFrame(SampleView());
  EXPECT_EQ(list->currentRow(), 1);
  // ShowFrame moves the list to the frame's row without emitting frameSelected; only a change made
  // on the list itself emits it.
  EXPECT_EQ(selected.count(), 0);  // showing a frame is no choice
  list->setCurrentRow(2);
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.at(0).at(0).toInt(), 2);

  // Escape pressed while the list has focus stays in the list and does not reach the window's
  // escapePressed.
  list->setFocus();
  QSignalSpy escape(&w, &PlayerWindow::escapePressed);
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_EQ(escape.count(), 0);
}

// Two image objects share the same placement: number 0 reads a real JPEG, number 1 reads a file
// that cannot be decoded. A text object sits on the dialog-box row.
TEST_F(PlayerWindowTest, ObjectsLieOverTheBackgroundAndUnderTheDialogBox) {
  testing_support::TempFolder dir;
  QImage square(400, 400, QImage::Format_RGB32);
  square.fill(Qt::yellow);
  ASSERT_TRUE(square.save(QString::fromStdString((dir / "Изображение_0.jpg").string()), "JPG"));
  // These bytes are not a picture, so image1 must end up with an empty pixmap.
  dir.WriteBytes("Изображение_1.jpg", "garbage");

  FrameView view = SampleView();
  ObjectView image;
  image.object.kind = gamedata::ObjectKind::kImage;
  image.object.x = 10;
  image.object.y = 20;
  image.object.width = 200;
  image.object.height = 50;
  image.picture = dir / "Изображение_0.jpg";
  // A copy with number 1 is named image1, since widget names join the object kind and number.
  ObjectView broken = image;
  broken.object.number = 1;
  broken.picture = dir / "Изображение_1.jpg";
  ObjectView text;
  text.object.kind = gamedata::ObjectKind::kText;
  text.object.x = 40;
  text.object.y = 470;
  text.object.text = "Дверь";
  view.objects = {image, broken, text};

  PlayerWindow& w = Window();
  w.ShowFrame(view);
  auto* picture = Find<QLabel>(w.game_screen(), "image0");
  EXPECT_EQ(picture->geometry(), QRect(10, 20, 200, 50));
  EXPECT_TRUE(picture->hasScaledContents());
  auto* empty = Find<QLabel>(w.game_screen(), "image1");
  EXPECT_TRUE(empty->pixmap().isNull());
  auto* label = Find<QLabel>(w.game_screen(), "label0");
  EXPECT_EQ(label->text(), "Дверь");
  // A text object without its own style gets an 11-pixel font in black.
  EXPECT_EQ(label->font().pixelSize(), 11);
  EXPECT_EQ(TextColour(label), QColor(0, 0, 0));

  // Stacking: later children draw over earlier ones.
  const QObjectList& children = Find(w.game_screen(), "fon")->children();
  const auto index = [&](const char* name) {
    return children.indexOf(Find(w.game_screen(), name));
  };
  EXPECT_LT(index("Label3"), index("image0"));
  EXPECT_LT(index("Label4"), index("image0"));
  EXPECT_LT(index("image0"), index("label0"));
  EXPECT_LT(index("label0"), index("Image2"));

  QSignalSpy pressed(&w, &PlayerWindow::objectPressed);
  // A picture that failed to load still takes right presses and reports its kind and number.
  QTest::mousePress(empty, Qt::RightButton, {}, QPoint(5, 5));
  QTest::mouseRelease(empty, Qt::RightButton, {}, QPoint(5, 5));  // no button left down
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed.at(0).at(0).toInt(), static_cast<int>(gamedata::ObjectKind::kImage));
  EXPECT_EQ(pressed.at(0).at(1).toInt(), 1);

  // Text objects take the frame's colours on hover, not the window text again;
  // pictures have no highlight and no hover sound.
  QSignalSpy hovered(&w, &PlayerWindow::hoverEntered);
  QEvent enter(QEvent::Enter);
  // The picture gets Enter and emits no hoverEntered; the text object does, and changes colour.
  QApplication::sendEvent(picture, &enter);
  EXPECT_EQ(hovered.count(), 0);
  QApplication::sendEvent(label, &enter);
  EXPECT_EQ(hovered.count(), 1);
  EXPECT_EQ(TextColour(label), QColor(0, 0, 255));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(label, &leave);
  // On Leave the text object goes back to the frame's text colour (red), not to its own black.
  EXPECT_EQ(TextColour(label), QColor(255, 0, 0));
}

// A picture area shows its colour around a smaller picture and through a
// transparent one; an opaque picture covers it.
TEST(PictureViewTest, TheColourShowsAroundAndThroughThePicture) {
  stage::PictureView view;
  view.resize(200, 200);
  view.SetBackgroundColour(Qt::green);
  // A fully transparent premultiplied picture lets the background colour show through wherever it
  // is drawn.
  QImage clear(100, 100, QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  view.SetPicture(clear);
  QImage shown = view.grab().toImage();
  // (100,100) falls inside the drawn 100 x 100 picture and (10,10) lies outside it.
  EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(Qt::green));  // through the picture
  EXPECT_EQ(QColor(shown.pixel(10, 10)), QColor(Qt::green));    // around it
  QImage red(100, 100, QImage::Format_RGB32);
  red.fill(Qt::red);
  view.SetPicture(red);
  shown = view.grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(Qt::red));
  EXPECT_EQ(QColor(shown.pixel(10, 10)), QColor(Qt::green));
}

}  // namespace
}  // namespace player
