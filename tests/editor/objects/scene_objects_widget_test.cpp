/*
 * Drives the scene object editor through the whole editor application and checks what it shows and
 * what it writes to disk. The fixture builds a project whose frame tree has three lines, opens it,
 * and puts a recorder in place of the font chooser. MakeObjects writes one frame's object INI
 * files, a picture and a depth list, then selects that frame so the stage builds a widget for each
 * object. The tests press on those widgets, click panel buttons and trigger window menu actions.
 * They then compare the panel's labels, the stage widgets, the keys read back from the INI files
 * and the workspace undo stack. The last two tests call the font dialog's conversion functions
 * directly.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "editor/model/messages.h"
#include "editor/objects/object_font_dialog.h"
#include "editor/objects/objects_panel.h"
#include "editor/objects/scene_object_editing.h"
#include "editor/shell/editor_application.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/message_window.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/frame_action_picker.h"
#include "editor/widgets/frame_window.h"
#include "editor/widgets/picture_manager_window.h"
#include "gamedata/ini_file.h"
#include "stage/frame_stage.h"
#include "stage/hover_label.h"
#include "stage/picture_view.h"
#include "stage/qt_support.h"
#include "tests/editor/support/editor_app_fixture.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::JpegBytes;
using gamedata::ObjectKind;
using Target = ObjectsLayer::StepTarget;
using Direction = ObjectsLayer::StepDirection;

// Members are built in declaration order, so fixture, audio and dialogs exist before workspace and
// app, which take them, and app is destroyed before workspace.
class SceneObjectsTest : public testing::Test {
 protected:
  SceneObjectsTest() {
    // The project's frame tree has three lines; with nothing selected, the action picker later
    // lists exactly these three as its entries.
    fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
    workspace = std::make_unique<Workspace>(fixture.installation());
    app = std::make_unique<EditorApplication>(*workspace, audio, &dialogs);
    // The font chooser is set before the project opens. It records each font it is offered in
    // fonts_asked and returns next_font, so an empty next_font acts as a cancelled dialog.
    editing().SetFontChooser([this](const gamedata::ObjectFont& current) {
      fonts_asked.push_back(current);
      return next_font;
    });
    EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  }

  // Every accessor below goes through app, so each call reaches the live widgets rather than a
  // copy kept by the test.
  ObjectsPanel& panel() { return app->main_window().objects_panel(); }
  SceneObjectEditing& editing() { return app->scene_object_editing(); }
  FrameWindow& window() { return app->frame_window(); }
  stage::FrameStage& stage() { return window().stage(); }
  // The index is the object's place in the stage's depth order, not its number inside its own INI
  // file: after MakeObjects, Object(2) is the picture numbered 1.
  QWidget* Object(int index) { return stage().object_widget(index); }
  QString Label(int which) { return panel().position_label(which)->text(); }
  std::string FramePath(const std::string& file) const {
    return "Игры/Сказка/Кадры/Пролог/" + file;
  }
  gamedata::IniDocument Ini(const std::string& file) const {
    return gamedata::IniDocument::Load(fixture.folder / FramePath(file));
  }
  // Reads from disk on each call, so it always shows what the editor last wrote. The default "нет"
  // means the section or key is absent, which NoFrameSelectedMeansNoObjects relies on.
  std::string Key(const std::string& file, int section, const char* key) const {
    return Ini(file).ReadString(std::to_string(section), key, "нет");
  }
  std::string TextKey(int section, const char* key) const {
    return Key("Текстовые_объекты.ini", section, key);
  }
  std::string PictureKey(int section, const char* key) const {
    return Key("Графические_объекты.ini", section, key);
  }
  // A frame "Пролог" with a text object, a picture with its picture and a
  // picture without one, as the editor would have written them.
  void MakeObjects() {
    // The text object sits at (50, 60). Its "цвет" is 255, which later shows as hover red
    // QColor(255, 0, 0), and its "color" is 16711680, which shows as blue, so colours keep red in
    // the low byte. Its "height" of -16 gives a 16-pixel font, and "style1=1" makes it bold.
    fixture.folder.WriteText(
        FramePath("Текстовые_объекты.ini"),
        "[Свойства]\r\nвсего=1\r\n[0]\r\nактив=1\r\nx=50\r\ny=60\r\nw=10\r\nh=10\r\n"
        "текст=Дверь\r\nцвет=255\r\nдействие=2\r\nsize=12\r\ncolor=16711680\r\nheight=-16\r\n"
        "name=MS Sans Serif\r\nstyle1=1\r\n");
    // Picture 0 has a 40x30 box and gets a JPEG below. Picture 1 has a 105x105 box, no image file
    // and "действие=1".
    fixture.folder.WriteText(FramePath("Графические_объекты.ini"),
                             "[Свойства]\r\nвсего=2\r\n[0]\r\nактив=1\r\nx=200\r\ny=100\r\n"
                             "w=40\r\nh=30\r\n[1]\r\nактив=1\r\nx=300\r\ny=100\r\nw=105\r\n"
                             "h=105\r\nдействие=1\r\n");
    fixture.folder.WriteBytes(FramePath("Изображение_0.jpg"), JpegBytes(80, 60));
    // The depth list gives the stacking order by kind, and each kind is numbered in order of
    // appearance. So stage index 0 is picture 0, index 1 is text 0 and index 2 is picture 1.
    fixture.folder.WriteText(FramePath("Глубина объектов.ini"),
                             "[Глубина объектов]\r\n1=image\r\n2=label\r\n3=image\r\n");
    // Selecting the frame is what makes the editor read the files just written and build the stage
    // widgets.
    workspace->SelectFrame(0);
  }
  // A press followed by a release at the widget-local point `at`, sent synchronously with no
  // modifiers.
  static void Press(QWidget* widget, Qt::MouseButton button, QPoint at = QPoint(2, 2)) {
    QTest::mousePress(widget, button, Qt::NoModifier, at);
    QTest::mouseRelease(widget, button, Qt::NoModifier, at);
  }
  // A right click as the desktop sends it: the press, then the menu event.
  void RightClick(int index) {
    QWidget* object = Object(index);
    Press(object, Qt::RightButton);
    // The context menu event is sent synchronously with the global position of the same point. It
    // comes after the press, so the object is already selected when its menu (text_menu or
    // picture_menu) opens.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2),
                           object->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(object, &menu);
  }
  // Chooses an item of the object menu that a right click opened.
  void ChooseMenuItem(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
      if (action->text() == caption) {
        // The menu is hidden first, as a real choice would close it. The action is then triggered
        // directly instead of clicking the popup, which a test cannot do reliably.
        menu->hide();
        action->trigger();
        return;
      }
    }
    // Reached only when no action has this caption; the failure message names the caption that was
    // sought.
    FAIL() << caption.toStdString();
  }
  // The undo stack's count, which tells whether an operation recorded an undoable step and how
  // many.
  int Steps() { return workspace->undo_stack().count(); }

  editor_testing::InstallationFixture fixture;
  editor_testing::RecordingAudio audio;
  editor_testing::ScriptedDialogs dialogs;
  std::unique_ptr<Workspace> workspace;
  std::unique_ptr<EditorApplication> app;
  std::vector<gamedata::ObjectFont> fonts_asked;
  std::optional<gamedata::ObjectFont> next_font;
};

TEST_F(SceneObjectsTest, ThePanelLaysOutItsGroups) {
  struct Group {
    const char* name;
    const char* caption;
    int top;
  };
  // Each group is looked up by object name, and its title and top edge are checked.
  const Group groups[] = {{"obj_creates", "Создать объект", 8},
                          {"obj_name", "Тип объекта", 56},
                          {"obj_position", "Положение          Размеры", 104},
                          {"GroupBox19", "События объекта", 256}};
  int bottom = 0;
  for (const Group& expected : groups) {
    const auto* group = panel().findChild<QGroupBox*>(QString::fromLatin1(expected.name));
    ASSERT_NE(group, nullptr) << expected.name;
    EXPECT_EQ(group->title(), QString::fromUtf8(expected.caption));
    EXPECT_EQ(group->y(), expected.top);
    // bottom holds the previous group's lower edge, starting at 0, so each group must start
    // strictly below the one before it.
    EXPECT_GT(group->y(), bottom) << "groups overlap";
    bottom = group->geometry().bottom();
  }
  // After the loop, bottom is the last group's lower edge.
  EXPECT_LT(bottom, 421) << "the tab buttons lie below";
  EXPECT_EQ(panel().create_text_button()->text(), QStringLiteral("Текст"));
  EXPECT_EQ(panel().create_picture_button()->text(), QStringLiteral("Изображение"));
  // Side by side in their group, each wide enough for its caption.
  const QRect text_button = panel().create_text_button()->geometry();
  const QRect picture_button = panel().create_picture_button()->geometry();
  EXPECT_LT(text_button.right(), picture_button.left());
  EXPECT_EQ(text_button.top(), picture_button.top());
  EXPECT_LE(picture_button.right(), 176);
  for (const QPushButton* button :
       {panel().create_text_button(), panel().create_picture_button()}) {
    // Each button must be at least 8 pixels wider than its caption's advance width, leaving room
    // for the button's margins.
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8);
  }
  EXPECT_EQ(panel().name_field()->objectName(), QStringLiteral("Edit7"));
  EXPECT_TRUE(panel().name_field()->isReadOnly());
  EXPECT_EQ(panel().step_field()->objectName(), QStringLiteral("Edit8"));
  EXPECT_EQ(panel().step_field()->text(), QStringLiteral("10"));
  EXPECT_EQ(panel().step_field()->pos(), QPoint(32, 120));
  const char* labels[] = {"Label5", "Label6", "Label7", "Label8"};
  const QPoint places[] = {{8, 16}, {8, 32}, {96, 16}, {96, 32}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(panel().position_label(i)->objectName(), QString::fromLatin1(labels[i]));
    EXPECT_EQ(panel().position_label(i)->pos(), places[i]);
    EXPECT_TRUE(panel().position_label(i)->font().bold());
  }
  EXPECT_EQ(Label(0), QStringLiteral("X"));
  EXPECT_EQ(Label(3), QStringLiteral("H"));
  struct Step {
    Direction direction;
    QPoint move;
  };
  // The four position step buttons sit around the step field at (32, 120). The size buttons have
  // the same layout moved 88 pixels to the right: for example, kLeft is at (6, 72) for position
  // and (94, 72) for size.
  for (const Step& step : {Step{Direction::kLeft, {6, 72}}, Step{Direction::kRight, {58, 72}},
                           Step{Direction::kUp, {32, 56}}, Step{Direction::kDown, {32, 88}}}) {
    EXPECT_EQ(panel().step_button(Target::kPosition, step.direction)->pos(), step.move);
    EXPECT_EQ(panel().step_button(Target::kSize, step.direction)->pos(), step.move + QPoint(88, 0));
  }
  EXPECT_EQ(panel().action_picker().combo()->objectName(), QStringLiteral("ComboBox6"));
  EXPECT_EQ(panel().hover_colour_box().objectName(), QStringLiteral("ColorBox5"));
  EXPECT_EQ(panel().random_list_button()->text(), QStringLiteral("Список рандома"));
  // "Клик:" lists the frame tree's lines, nothing chosen.
  EXPECT_EQ(panel().action_picker().combo()->count(), 3);
  EXPECT_EQ(panel().action_picker().combo()->currentIndex(), -1);
}

TEST_F(SceneObjectsTest, SelectingAFrameBuildsItsObjectsInDepthOrder) {
  MakeObjects();
  // Three objects, in the order the depth list gives rather than grouped by kind.
  ASSERT_EQ(stage().object_count(), 3);
  EXPECT_EQ(stage().object(0).kind, ObjectKind::kImage);
  EXPECT_EQ(stage().object(1).kind, ObjectKind::kText);
  EXPECT_EQ(stage().object(2).number, 1);
  // Each lies over the one before it, all under the dialog box.
  const QObjectList& stacking = stage().background_view()->children();
  // The children list of the background view is in stacking order, lowest first, so a smaller
  // index means further underneath.
  const auto at = [&](QObject* child) { return stacking.indexOf(child); };
  EXPECT_LT(at(Object(0)), at(Object(1)));
  EXPECT_LT(at(Object(1)), at(Object(2)));
  EXPECT_LT(at(Object(2)), at(stage().dialog_view()));

  // The picture stretched over its box; the text fitted to its text and font.
  EXPECT_EQ(Object(0)->geometry(), QRect(200, 100, 40, 30));
  // Text objects are HoverLabel widgets; the cast relies on the stage building them that way.
  const auto* text = static_cast<stage::HoverLabel*>(Object(1));
  EXPECT_EQ(text->text(), QStringLiteral("Дверь"));
  EXPECT_EQ(text->font().pixelSize(), 16);
  EXPECT_TRUE(text->font().bold());
  // "color=16711680" becomes blue, since red sits in the low byte.
  EXPECT_EQ(text->text_colour(), QColor(0, 0, 255));
  // This rebuilds the font of MakeObjects' text object, so the widget's size can be checked
  // against the editor's own measurement of "Дверь".
  gamedata::ObjectFont font;
  font.size = 12;
  font.height = -16;
  font.bold = true;
  EXPECT_EQ(text->geometry(), QRect(QPoint(50, 60), editing().MeasureText("Дверь", font)));
  // The layer's stored width and height agree with the measured widget, not with the w=10 and h=10
  // in the file.
  EXPECT_EQ(text->size(),
            QSize(editing().layer().object(1).width, editing().layer().object(1).height));
  // A picture object without its picture is an empty outlined box.
  const auto* empty = static_cast<stage::HoverLabel*>(Object(2));
  EXPECT_EQ(empty->geometry(), QRect(300, 100, 105, 105));
  EXPECT_TRUE(empty->pixmap().isNull());
  // Only the picture with no image file gets an outline; picture 0, which has its JPEG, has frame
  // style 0.
  EXPECT_NE(empty->frameStyle(), 0);
  EXPECT_EQ(static_cast<stage::HoverLabel*>(Object(0))->frameStyle(), 0);

  // Another frame has none.
  QWidget* first = Object(0);
  workspace->SelectFrame(2);
  EXPECT_EQ(stage().object_count(), 0);
  EXPECT_FALSE(first->isVisible());
}

TEST_F(SceneObjectsTest, AnyButtonSelectsAndTheDisplayShowsTheObject) {
  MakeObjects();
  // A right press alone, with no menu event, is enough to select the object.
  Press(Object(1), Qt::RightButton);
  EXPECT_EQ(panel().name_field()->text(), QStringLiteral("Текст 0"));
  EXPECT_EQ(Label(0), QStringLiteral("X: 50"));
  EXPECT_EQ(Label(1), QStringLiteral("Y: 60"));
  // W and H follow the text widget's measured size, not the file's 10x10.
  EXPECT_EQ(Label(2), QStringLiteral("W: %1").arg(Object(1)->width()));
  EXPECT_EQ(Label(3), QStringLiteral("H: %1").arg(Object(1)->height()));
  // "действие=2" selects combo entry 2, and "цвет=255" selects hover colour 255.
  EXPECT_EQ(panel().action_picker().combo()->currentIndex(), 2);
  EXPECT_EQ(panel().hover_colour_box().value(), 255);
  // Selecting an object writes nothing: the text key is unchanged.
  EXPECT_EQ(TextKey(0, "текст"), "Дверь");

  Press(Object(2), Qt::MiddleButton);
  EXPECT_EQ(panel().name_field()->text(), QStringLiteral("Изображение 1"));
  EXPECT_EQ(Label(2), QStringLiteral("W: 105"));
  EXPECT_EQ(Label(1), QStringLiteral("Y: 100"));
  // Picture 1 has "действие=1" and no "цвет" key, so the hover colour box shows 0.
  EXPECT_EQ(panel().action_picker().combo()->currentIndex(), 1);
  EXPECT_EQ(panel().hover_colour_box().value(), 0);

  // Selecting another frame clears the panel but leaves the labels.
  workspace->SelectFrame(2);
  // The frame change clears the name field, the action and the colour, but the W label keeps 105
  // from the last selection.
  EXPECT_EQ(panel().name_field()->text(), QString());
  EXPECT_EQ(panel().action_picker().combo()->currentIndex(), -1);
  EXPECT_EQ(panel().hover_colour_box().value(), 0);
  EXPECT_EQ(Label(2), QStringLiteral("W: 105"));
}

TEST_F(SceneObjectsTest, DeleteActsOnTheRightClickedObject) {
  MakeObjects();
  // Text 0 is selected first, so the delete must act on the right-clicked picture and not on the
  // selection.
  Press(Object(1), Qt::LeftButton);
  RightClick(0);
  EXPECT_EQ(panel().name_field()->text(), QStringLiteral("Изображение 0"));
  ASSERT_TRUE(window().picture_menu()->isVisible());
  ChooseMenuItem(window().picture_menu(), QStringLiteral("Удалить"));
  ASSERT_EQ(stage().object_count(), 2);
  EXPECT_EQ(stage().object(0).kind, ObjectKind::kText);
  // The remaining picture is the one numbered 1 in the file, now at stage index 1. The next lines
  // show it is stored as section 0 on disk.
  EXPECT_EQ(stage().object(1).number, 0);
  EXPECT_EQ(panel().name_field()->text(), QString());
  // A command for no object does nothing.
  Press(Object(0), Qt::LeftButton);
  // Text number 7 and picture number -1 do not exist; neither command may change the selection or
  // the object count.
  emit window().objectCommand(FrameWindow::ObjectCommand::kDeleteText, 7);
  emit window().objectCommand(FrameWindow::ObjectCommand::kDeletePicture, -1);
  EXPECT_EQ(panel().name_field()->text(), QStringLiteral("Текст 0"));
  EXPECT_EQ(stage().object_count(), 2);
  // After the delete, section 0 holds the former picture 1 at x=300, section 1 is marked
  // "актив=0", and picture 0's JPEG is gone.
  EXPECT_EQ(PictureKey(0, "x"), "300");
  EXPECT_EQ(PictureKey(1, "актив"), "0");
  EXPECT_FALSE(fs::exists(fixture.folder / FramePath("Изображение_0.jpg")));
  EXPECT_EQ(TextKey(0, "текст"), "Дверь");
  // Undo brings it back, picture and all.
  workspace->undo_stack().undo();
  ASSERT_EQ(stage().object_count(), 3);
  EXPECT_EQ(stage().object(0).geometry, QRect(200, 100, 40, 30));
  EXPECT_FALSE(stage().object(0).picture.isNull());
}

TEST_F(SceneObjectsTest, ATextObjectIsMadeFromThePanelAndFromTheMenus) {
  // A newline in the entered text is stored as a space, as the next checks show.
  dialogs.texts.push_back(QStringLiteral("Дверь\nв сад"));
  panel().create_text_button()->click();
  // The prompt is recorded as title, label and proposed text, separated by '|'.
  EXPECT_EQ(dialogs.prompts.back(),
            QStringLiteral("Изменение текста|Введите текст:|Измените текст"));
  ASSERT_EQ(stage().object_count(), 1);
  EXPECT_EQ(stage().object(0).text, QStringLiteral("Дверь в сад"));
  // A new text object starts at (50, 50), and its w and h on disk match the measured widget.
  EXPECT_EQ(Object(0)->pos(), QPoint(50, 50));
  EXPECT_EQ(TextKey(0, "текст"), "Дверь в сад");
  EXPECT_EQ(TextKey(0, "w"), std::to_string(Object(0)->width()));
  EXPECT_EQ(TextKey(0, "h"), std::to_string(Object(0)->height()));
  // The new object is not selected.
  EXPECT_EQ(panel().name_field()->text(), QString());

  // Cancelled: the object keeps the text it was proposed.
  window().create_text_action()->trigger();
  ASSERT_EQ(stage().object_count(), 2);
  EXPECT_EQ(TextKey(1, "текст"), "Измените текст");
  RightClick(1);
  // The first action of the text menu also makes a text object, here the third, which the depth
  // list adds as entry 3.
  window().text_menu()->hide();
  dialogs.texts.push_back(QStringLiteral("Окно"));
  window().text_menu()->actions().first()->trigger();
  EXPECT_EQ(stage().object_count(), 3);
  EXPECT_EQ(TextKey(2, "текст"), "Окно");
  EXPECT_EQ(Ini("Глубина объектов.ini").ReadString("Глубина объектов", "3"), "label");
  EXPECT_FALSE(app->message_window().isVisible());
}

TEST_F(SceneObjectsTest, TheHundredAndFirstObjectIsRefusedBeforeAnythingIsAsked) {
  // The depth list already holds 100 entries, so the frame is full and both create buttons are
  // refused with kTooManyObjects before any prompt or picture manager opens.
  fixture.folder.WriteText(FramePath("Глубина объектов.ini"), [] {
    std::string depth = "[Глубина объектов]\r\n";
    for (int i = 1; i <= 100; ++i) {
      depth += std::to_string(i) + "=image\r\n";
    }
    return depth;
  }());
  workspace->SelectFrame(0);
  panel().create_text_button()->click();
  panel().create_picture_button()->click();
  EXPECT_TRUE(dialogs.prompts.isEmpty());
  EXPECT_FALSE(app->picture_manager().isVisible());
  EXPECT_EQ(app->message_window().text(), QString::fromUtf8(messages::kTooManyObjects.data()));
  // The refusal writes nothing, not even an empty text objects file.
  EXPECT_FALSE(fs::exists(fixture.folder / FramePath("Текстовые_объекты.ini")));
}

TEST_F(SceneObjectsTest, APictureObjectIsMadeWithThePictureManager) {
  window().create_picture_action()->trigger();
  ASSERT_EQ(stage().object_count(), 1);
  // A new picture object starts at (10, 10) with a 105x105 box. The picture manager is asked for a
  // 100x100 image written to Изображение_0.jpg.
  EXPECT_EQ(Object(0)->geometry(), QRect(10, 10, 105, 105));
  EXPECT_EQ(PictureKey(0, "w"), "105");
  PictureManagerWindow& manager = app->picture_manager();
  ASSERT_TRUE(manager.isVisible());
  EXPECT_EQ(manager.target().output, fixture.folder / FramePath("Изображение_0.jpg"));
  EXPECT_EQ(manager.target().width, 100);
  EXPECT_EQ(manager.target().height, 100);
  EXPECT_EQ(manager.target().smoothing, 50);
  EXPECT_FALSE(manager.target().keep_size);
  // A 300x200 source is scaled to the 100x100 target. Choosing it writes the JPEG and shrinks the
  // object's box and its w and h keys to 100.
  fixture.folder.WriteBytes("фото.jpg", JpegBytes(300, 200));
  ASSERT_TRUE(manager.OpenSource(fixture.folder / "фото.jpg"));
  ASSERT_TRUE(manager.Apply());
  ASSERT_TRUE(manager.Choose());
  EXPECT_TRUE(fs::exists(fixture.folder / FramePath("Изображение_0.jpg")));
  EXPECT_EQ(PictureKey(0, "w"), "100");
  EXPECT_EQ(PictureKey(0, "h"), "100");
  EXPECT_EQ(Object(0)->geometry(), QRect(10, 10, 100, 100));
  EXPECT_FALSE(stage().object(0).picture.isNull());

  // "Изменить изображение" opens it again for the right-clicked object.
  manager.hide();
  RightClick(0);
  ChooseMenuItem(window().picture_menu(), QStringLiteral("Изменить изображение"));
  EXPECT_TRUE(manager.isVisible());
  EXPECT_EQ(Label(2), QStringLiteral("W: 100"));
}

TEST_F(SceneObjectsTest, TheStepButtonsMoveAndResizeTheSelectedObject) {
  MakeObjects();
  // The step field starts at "10", so each click moves or resizes by 10 pixels.
  QToolButton* right = panel().step_button(Target::kPosition, Direction::kRight);
  right->click();  // nothing selected: nothing happens
  EXPECT_EQ(Steps(), 0);
  Press(Object(1), Qt::LeftButton);
  // Text 0 moves from x=50 to x=60, on screen, in the label and on disk.
  right->click();
  EXPECT_EQ(Label(0), QStringLiteral("X: 60"));
  EXPECT_EQ(Object(1)->pos(), QPoint(60, 60));
  EXPECT_EQ(TextKey(0, "x"), "60");
  Press(Object(2), Qt::LeftButton);
  // The size "up" button takes 10 from the height: picture 1 goes from 105 to 95.
  panel().step_button(Target::kSize, Direction::kUp)->click();
  EXPECT_EQ(Label(3), QStringLiteral("H: 95"));
  EXPECT_EQ(Object(2)->height(), 95);
  EXPECT_EQ(PictureKey(1, "h"), "95");

  // A step that is not a number shows kBadStep and changes nothing, on screen or on disk.
  panel().step_field()->setText(QStringLiteral("пять"));
  panel().step_button(Target::kSize, Direction::kDown)->click();
  EXPECT_EQ(app->message_window().text(), QString::fromUtf8(messages::kBadStep.data()));
  EXPECT_EQ(Object(2)->height(), 95);
  EXPECT_EQ(Label(3), QStringLiteral("H: 95"));
  EXPECT_EQ(PictureKey(1, "h"), "95");
}

TEST_F(SceneObjectsTest, DraggingFollowsTheMouseAndWritesOnlyWhenDropped) {
  MakeObjects();
  RightClick(1);
  ChooseMenuItem(window().text_menu(), QStringLiteral("Переместить"));
  ASSERT_TRUE(window().dragging());
  EXPECT_TRUE(window().text_drag_timer().isActive());
  EXPECT_FALSE(window().picture_drag_timer().isActive());
  // A text drag polls the mouse through the text drag timer every 10 ms; the picture timer stays
  // idle.
  EXPECT_EQ(window().text_drag_timer().interval(), 10);
  const int steps = Steps();
  // DragTo takes global coordinates, so points are given relative to the background view's origin.
  const QPoint fon_origin = stage().background_view()->mapToGlobal(QPoint(0, 0));
  // Over the picture object at (200, 100), and past the left edge.
  window().DragTo(fon_origin + QPoint(215, 110));
  // The object is placed with the mouse at kDragGrip inside it. The labels X: 205 and Y: 108 for a
  // mouse at (215, 110) show an offset of (10, 2).
  EXPECT_EQ(Object(1)->pos(), QPoint(215, 110) - FrameWindow::kDragGrip);
  EXPECT_EQ(Label(0), QStringLiteral("X: 205"));
  EXPECT_EQ(Label(1), QStringLiteral("Y: 108"));
  // A mouse at x=3 gives x=-7; the position is not clamped to the stage while dragging.
  window().DragTo(fon_origin + QPoint(3, 400));
  EXPECT_EQ(Label(0), QStringLiteral("X: -7"));
  // During the drag neither the file nor the undo stack changes.
  EXPECT_EQ(TextKey(0, "x"), "50");
  EXPECT_EQ(Steps(), steps);

  // Any press drops it, also where another object lies over it.
  window().DragTo(fon_origin + QPoint(215, 110));
  // While dragging, a catcher widget covers the stage, so a press over the picture object at (200,
  // 100) reaches the catcher rather than the picture.
  QWidget* catcher = window().findChild<QWidget*>(QStringLiteral("DropCatcher"));
  ASSERT_NE(catcher, nullptr);
  ASSERT_TRUE(catcher->isVisible());
  Press(catcher, Qt::LeftButton, QPoint(215, 110));
  EXPECT_FALSE(window().dragging());
  EXPECT_FALSE(window().text_drag_timer().isActive());
  EXPECT_EQ(panel().name_field()->text(), QStringLiteral("Текст 0"));
  // Dropping writes the last dragged position once, as one undo step, and selects the dragged
  // object. The picture under the drop point is untouched.
  EXPECT_EQ(TextKey(0, "x"), "205");
  EXPECT_EQ(TextKey(0, "y"), "108");
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(PictureKey(0, "x"), "200");
  // One undo puts it back.
  workspace->undo_stack().undo();
  EXPECT_EQ(TextKey(0, "x"), "50");
  EXPECT_EQ(Object(1)->pos(), QPoint(50, 60));
}

TEST_F(SceneObjectsTest, APictureIsDraggedByItsOwnTimer) {
  MakeObjects();
  RightClick(0);
  ChooseMenuItem(window().picture_menu(), QStringLiteral("Переместить"));
  EXPECT_TRUE(window().picture_drag_timer().isActive());
  EXPECT_FALSE(window().text_drag_timer().isActive());
  // A mouse at (400, 300) with the (10, 2) grip puts the picture at (390, 298).
  window().DragTo(stage().background_view()->mapToGlobal(QPoint(400, 300)));
  QWidget* catcher = window().findChild<QWidget*>(QStringLiteral("DropCatcher"));
  // The catcher spans the whole stage, from (0, 0) to kStageSize.
  EXPECT_EQ(catcher->geometry(), QRect(QPoint(0, 0), stage::kStageSize));
  // A right press drops the picture; the menu event that follows goes to the catcher and does not
  // open the picture menu.
  Press(catcher, Qt::RightButton);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2),
                         catcher->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(catcher, &menu);
  EXPECT_FALSE(window().dragging());
  EXPECT_FALSE(window().picture_drag_timer().isActive());
  EXPECT_FALSE(catcher->isVisible());
  EXPECT_EQ(PictureKey(0, "x"), "390");
  EXPECT_EQ(PictureKey(0, "y"), "298");
  EXPECT_FALSE(window().picture_menu()->isVisible());
}

TEST_F(SceneObjectsTest, TheHoverPreviewShowsTheHoverColourButRestsWhileDragging) {
  MakeObjects();
  auto* text = static_cast<stage::HoverLabel*>(Object(1));
  const QPointF inside(2, 2);
  // The enter event points at (2, 2), local and global, inside the text widget.
  QEnterEvent enter(inside, inside, text->mapToGlobal(inside));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(text, &enter);
  // On enter the text shows its hover colour ("цвет" 255 is red); on leave it goes back to its own
  // blue.
  EXPECT_EQ(text->text_colour(), QColor(255, 0, 0));
  QCoreApplication::sendEvent(text, &leave);
  EXPECT_EQ(text->text_colour(), QColor(0, 0, 255));
  // While a drag is under way, entering does not switch to the hover colour; after StopDrag it
  // does again.
  window().StartDrag(0);
  QCoreApplication::sendEvent(text, &enter);
  EXPECT_EQ(text->text_colour(), QColor(0, 0, 255));
  window().StopDrag();
  QCoreApplication::sendEvent(text, &enter);
  EXPECT_EQ(text->text_colour(), QColor(255, 0, 0));
}

TEST_F(SceneObjectsTest, TheFontDialogsChoiceIsWrittenAndShown) {
  MakeObjects();
  RightClick(1);
  // The font the chooser will return: 14 points, italic, colour 65280, which shows as green.
  gamedata::ObjectFont chosen;
  chosen.name = "Liberation Serif";
  chosen.size = 14;
  chosen.height = -19;
  chosen.colour = 65280;
  chosen.italic = true;
  next_font = chosen;
  ChooseMenuItem(window().text_menu(), QStringLiteral("Настройка шрифта"));
  ASSERT_EQ(fonts_asked.size(), 1u);
  // The chooser is offered the object's current font from MakeObjects: size 12, bold.
  EXPECT_EQ(fonts_asked[0].size, 12);
  EXPECT_TRUE(fonts_asked[0].bold);
  EXPECT_EQ(TextKey(0, "name"), "Liberation Serif");
  // Italic is written as "style2=1" and bold is cleared as "style1=0". The font's colour also
  // becomes the object's "цвет", which the panel's colour box shows.
  EXPECT_EQ(TextKey(0, "style2"), "1");
  EXPECT_EQ(TextKey(0, "style1"), "0");
  EXPECT_EQ(TextKey(0, "цвет"), "65280");
  EXPECT_EQ(panel().hover_colour_box().value(), 65280);
  auto* text = static_cast<stage::HoverLabel*>(Object(1));
  EXPECT_TRUE(text->font().italic());
  // The widget takes the new height of -19 as a 19-pixel font, and H follows its new height.
  EXPECT_EQ(text->font().pixelSize(), 19);
  EXPECT_EQ(text->text_colour(), QColor(0, 255, 0));
  EXPECT_EQ(Label(3), QStringLiteral("H: %1").arg(text->height()));
  // Pictures have no font.
  emit window().objectCommand(FrameWindow::ObjectCommand::kChangeFont, 0);
  EXPECT_EQ(fonts_asked.size(), 1u);
  // Cancelled: nothing changes.
  next_font.reset();
  // An empty next_font makes the chooser return nothing, and no undo step is recorded.
  const int steps = Steps();
  ChooseMenuItem(window().text_menu(), QStringLiteral("Настройка шрифта"));
  EXPECT_EQ(Steps(), steps);
}

TEST_F(SceneObjectsTest, ANewTextIsWrittenAtOnce) {
  MakeObjects();
  RightClick(1);
  dialogs.texts.push_back(QStringLiteral("Калитка"));
  ChooseMenuItem(window().text_menu(), QStringLiteral("Изменить текст"));
  // The prompt proposes the object's current text.
  EXPECT_EQ(dialogs.prompts.back(), QStringLiteral("Изменение текста|Введите текст:|Дверь"));
  EXPECT_EQ(static_cast<stage::HoverLabel*>(Object(1))->text(), QStringLiteral("Калитка"));
  EXPECT_EQ(TextKey(0, "текст"), "Калитка");
  // The new text is already on disk before the frame changes, and leaving the frame does not
  // change it.
  workspace->SelectFrame(2);
  EXPECT_EQ(TextKey(0, "текст"), "Калитка");
}

TEST_F(SceneObjectsTest, ClickActionAndHoverColourFollowTheSelection) {
  MakeObjects();
  QComboBox* combo = panel().action_picker().combo();
  ColourBox& colour = panel().hover_colour_box();
  // Nothing selected: nothing written, and the boxes show so.
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  colour.setCurrentIndex(colour.findData(QVariant::fromValue<qint32>(255)));
  emit colour.activated(colour.currentIndex());
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(colour.value(), 0);

  Press(Object(0), Qt::LeftButton);
  combo->setCurrentIndex(2);
  emit combo->activated(2);
  EXPECT_EQ(PictureKey(0, "действие"), "2");
  // The clear button writes "действие=-1" and empties the combo.
  panel().action_picker().clear_button()->click();
  EXPECT_EQ(PictureKey(0, "действие"), "-1");
  EXPECT_EQ(combo->currentIndex(), -1);

  Press(Object(1), Qt::LeftButton);
  // Hover colour 0x00FFFF is written as-is and shows as yellow, QColor(255, 255, 0), since red is
  // the low byte.
  colour.setCurrentIndex(colour.findData(QVariant::fromValue<qint32>(0x00FFFF)));
  emit colour.activated(colour.currentIndex());
  EXPECT_EQ(TextKey(0, "цвет"), std::to_string(0x00FFFF));
  EXPECT_EQ(stage().object(1).hover_colour, QColor(255, 255, 0));
}

TEST_F(SceneObjectsTest, TheRandomListOpensForTheSelectedObject) {
  MakeObjects();
  QStringList targets;
  // The random list is requested with the selected object's name, or an empty string when nothing
  // is selected.
  QObject::connect(&editing(), &SceneObjectEditing::randomListRequested,
                   [&targets](const QString& target) { targets << target; });
  panel().random_list_button()->click();
  Press(Object(2), Qt::LeftButton);
  panel().random_list_button()->click();
  EXPECT_EQ(targets, QStringList({QString(), QStringLiteral("Изображение 1")}));
}

TEST_F(SceneObjectsTest, NoFrameSelectedMeansNoObjects) {
  MakeObjects();
  // Frame -1 means no frame is selected: the stage and the layer are emptied, and creating an
  // object shows kNoFrameSelected instead.
  workspace->SelectFrame(-1);
  EXPECT_EQ(stage().object_count(), 0);
  EXPECT_EQ(editing().layer().size(), 0);
  panel().create_picture_button()->click();
  EXPECT_EQ(app->message_window().text(), QString::fromUtf8(messages::kNoFrameSelected.data()));
  // Section 2 was never written, so the default "нет" comes back.
  EXPECT_EQ(PictureKey(2, "актив"), "нет");
}

TEST_F(SceneObjectsTest, ClosingTheProjectTakesTheObjectsAway) {
  MakeObjects();
  Press(Object(1), Qt::LeftButton);
  ASSERT_EQ(panel().action_picker().combo()->currentIndex(), 2);
  // Closing the project clears the selection, the action picker and the stage. Later create
  // commands are refused without any prompt.
  workspace->CloseProject();
  EXPECT_EQ(panel().action_picker().combo()->currentIndex(), -1);
  EXPECT_EQ(stage().object_count(), 0);
  EXPECT_EQ(panel().name_field()->text(), QString());
  window().create_text_action()->trigger();
  EXPECT_EQ(app->message_window().text(), QString::fromUtf8(messages::kNoFrameSelected.data()));
  EXPECT_TRUE(dialogs.prompts.isEmpty());
}

}  // namespace
}  // namespace editor

namespace editor {
namespace {

TEST(ObjectFontDialogTest, AChoiceBecomesTheFormatsFontKeys) {
  gamedata::ObjectFont font;
  // A default ObjectFont, sent through the dialog font and back, comes out with a height of -11.
  EXPECT_EQ(ObjectFontOf(DialogFont(font), font.colour).height, -11);
  font.name = "DejaVu Sans";
  font.size = 12;
  font.height = -16;
  font.bold = true;
  font.underline = true;
  const QFont shown = DialogFont(font);
  EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(shown.pointSize(), 12);
  EXPECT_TRUE(shown.bold());
  EXPECT_TRUE(shown.underline());
  EXPECT_FALSE(shown.italic());
  // Converting back keeps the name, size, height and style bits, assumes 96 pixels per inch, and
  // takes its colour from the second argument.
  const gamedata::ObjectFont back = ObjectFontOf(shown, 255);
  EXPECT_EQ(back.name, "DejaVu Sans");
  EXPECT_EQ(back.size, 12);
  EXPECT_EQ(back.height, -16);
  EXPECT_EQ(back.pixels_per_inch, 96);
  EXPECT_EQ(back.colour, 255);
  EXPECT_TRUE(back.bold);
  EXPECT_TRUE(back.underline);
  EXPECT_FALSE(back.italic);
  EXPECT_FALSE(back.strike_out);
  // A font known only by its character height shows in points.
  gamedata::ObjectFont by_height;
  by_height.size = 0;
  by_height.height = -20;
  // With no size, the point size comes from the height: 20 pixels * 72 / 96 = 15 points. A
  // pixels_per_inch of 0 also gives 15, the same as 96. At 120, 20 * 72 / 120 = 12 points.
  EXPECT_EQ(DialogFont(by_height).pointSize(), 15);
  by_height.pixels_per_inch = 0;
  EXPECT_EQ(DialogFont(by_height).pointSize(), 15);
  by_height.pixels_per_inch = 120;
  EXPECT_EQ(DialogFont(by_height).pointSize(), 12);
  gamedata::ObjectFont struck;
  struck.strike_out = true;
  EXPECT_TRUE(DialogFont(struck).strikeOut());
  EXPECT_TRUE(ObjectFontOf(DialogFont(struck), 0).strike_out);

  const gamedata::ColourResolver colours;
  ObjectFontDialog dialog(colours);
  // The dialog's colour box shows the font's colour, and object_font() returns what was set.
  dialog.SetObjectFont(font);
  EXPECT_EQ(dialog.colour_box().value(), font.colour);
  const gamedata::ObjectFont chosen = dialog.object_font();
  EXPECT_EQ(chosen.size, 12);
  EXPECT_TRUE(chosen.bold);
  EXPECT_EQ(chosen.colour, font.colour);
}

TEST(ObjectFontDialogTest, TheDialogStartsWithTheObjectsFontAndCanBeCancelled) {
  const gamedata::ColourResolver colours;
  gamedata::ObjectFont font;
  font.size = 14;
  font.italic = true;
  font.colour = 255;
  for (const bool accept : {true, false}) {
    // The zero-delay timer fires inside the modal dialog's event loop, finds the dialog as the
    // active modal widget and closes it. This lets ChooseObjectFont return without a person.
    QTimer::singleShot(0, [accept] {
      auto* dialog = qobject_cast<ObjectFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      accept ? dialog->accept() : dialog->reject();
    });
    // An accepted dialog returns the starting font unchanged; a rejected one returns nothing.
    const std::optional<gamedata::ObjectFont> chosen = ChooseObjectFont(nullptr, font, colours);
    ASSERT_EQ(chosen.has_value(), accept);
    if (accept) {
      EXPECT_EQ(chosen->size, 14);
      EXPECT_TRUE(chosen->italic);
      EXPECT_EQ(chosen->colour, 255);
    }
  }
}

}  // namespace
}  // namespace editor
