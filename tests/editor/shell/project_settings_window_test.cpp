/*
 * Checks the project settings window alone, then with its controller, then inside the whole
 * editor. Layout tests build the bare window and compare captions, stacking order and geometry,
 * including the menu page that draws the player's menu at four fifths of its size. The fixture
 * tests create a project in a temporary installation and wire the workspace's open, change and
 * close signals to the controller as the editor does. They then drive the sound buttons, points
 * fields, apply button and picture manager, checking the files written, the audio calls recorded
 * and the undo stack.
 */
#include "editor/shell/project_settings_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/content/actions_panel.h"
#include "editor/model/project_list.h"
#include "editor/session/workspace.h"
#include "editor/shell/editor_application.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/menu_preview.h"
#include "editor/shell/message_window.h"
#include "editor/shell/project_settings_controller.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/frame_window.h"
#include "editor/widgets/picture_manager_window.h"
#include "gamedata/game_folder.h"
#include "stage/frame_stage.h"
#include "stage/hover_label.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/recording_audio_sink.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using editor_testing::RecordingAudioSink;
using editor_testing::RecordingMessenger;

// Collects the captions of all buttons under parent, naming textless buttons by a placeholder so
// picture-only buttons still hold their place in the expected list.
QStringList ChildCaptions(const QWidget& parent) {
  QStringList captions;
  for (const QAbstractButton* button : parent.findChildren<QAbstractButton*>()) {
    captions << (button->text().isEmpty() ? QStringLiteral("[картинка]") : button->text());
  }
  return captions;
}

TEST(ProjectSettingsWindowLayout, PagesGroupsAndCaptions) {
  gamedata::ColourResolver colours;
  ProjectSettingsWindow window(colours);
  EXPECT_EQ(window.objectName(), "TForm2");
  // The title ends with a colon and space, and the fixture tests show the open project's name
  // appended there.
  EXPECT_EQ(window.windowTitle(), "Настройка проекта: ");
  EXPECT_EQ(window.size(), QSize(648, 508));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.windowFlags() & Qt::Tool);
  ASSERT_EQ(window.pages().count(), 2);
  EXPECT_EQ(window.pages().tabText(0), "Глобальные настройки");
  EXPECT_EQ(window.pages().tabText(1), "Меню");
  EXPECT_EQ(window.pages().currentIndex(), 0);

  const QStringList titles = {"Наведение мыши на пункт меню", "Выбор(нажатие) пункта меню",
                              "Фоновая музыка меню", "Выбор ответа диалога",
                              "Наведение мыши на ответ диалога"};
  // One row per entry of kInterfaceSounds, matching the order of titles; [картинка] marks a button
  // that shows a picture instead of text.
  const QList<QStringList> buttons = {
      {"Загрузить", "Проиграть", "Стоп", "Уалить"},
      {"Загрузить", "Проиграть", "[картинка]", "Удалить"},
      {"Заг...", "Проиграть", "[картинка]", "Очистить"},
      {"Заг...", "Проиграть", "[картинка]", "Очистить"},
      {"Заг...", "Проиграть", "[картинка]", "Очистить"},
  };
  // Each group must sit lower than the one before it, and all of them in the left column.
  int previous_top = -1;
  for (std::size_t i = 0; i < kInterfaceSounds.size(); ++i) {
    const SoundButtons& sound = window.sound_buttons(kInterfaceSounds[i]);
    EXPECT_EQ(sound.group->title(), titles[static_cast<int>(i)]);
    EXPECT_EQ(ChildCaptions(*sound.group), buttons[static_cast<int>(i)]) << i;
    EXPECT_EQ(sound.group->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_GT(sound.group->y(), previous_top);
    EXPECT_LT(sound.group->x(), 20);
    previous_top = sound.group->y();
  }
  EXPECT_LT(window.sound_buttons(InterfaceSound::kDialogClick).stop->width(),
            window.sound_buttons(InterfaceSound::kMenuClick).stop->width());

  auto* points = window.findChild<QGroupBox*>("PointsGroup");
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->title(), "Отображение очков");
  // The points group occupies the right column, clear of the sound groups.
  EXPECT_GT(points->x(), 300);
  EXPECT_EQ(window.in_menu_box().text(), "Показывать в меню");
  EXPECT_EQ(window.in_frames_box().text(), "Показывать в кадрах");
  // Both display boxes start checked before any project settings are read.
  EXPECT_TRUE(window.in_menu_box().isChecked());
  EXPECT_TRUE(window.in_frames_box().isChecked());
  EXPECT_EQ(window.findChild<QLineEdit*>("Edit1")->text(), "Очки:");
  EXPECT_NE(window.findChild<ColourBox*>("ColorBox1"), nullptr);
  EXPECT_EQ(window.apply_button().text(), "Применить");
  QStringList labels;
  for (const QLabel* label : points->findChildren<QLabel*>()) {
    labels << label->text();
  }
  EXPECT_EQ(labels, (QStringList{"Выводить как:", "Цвет текста:"}));
  // From top to bottom.
  EXPECT_LT(window.in_menu_box().y(), window.in_frames_box().y());
  EXPECT_LT(window.in_frames_box().y(), window.caption_field().y());
  EXPECT_LT(window.caption_field().y(), window.colour_box().y());
  EXPECT_LT(window.colour_box().y(), window.apply_button().y());
}

TEST(ProjectSettingsWindowLayout, TheMenuPageShowsThePlayersMenuAtFourFifths) {
  gamedata::ColourResolver colours;
  ProjectSettingsWindow window(colours);
  MenuPreview& preview = window.menu_preview();
  EXPECT_EQ(preview.size(), QSize(640, 480));
  // Item tops in the player's full-size coordinates, 40 pixels apart; the preview shows them at
  // 4/5 in its 640 by 480 area.
  const int tops[] = {384, 424, 464, 504, 544};
  // Worked for the first item: x 312 to 489 scales to 249.6 to 391.2, covering pixel columns 249
  // through 391, a width of 143; y 384 to 409 scales to 307.2 to 327.2, rows 307 through 327, a
  // height of 21.
  for (int item = 0; item < stage::kMenuItemCount; ++item) {
    const auto which = static_cast<stage::MenuItem>(item);
    const QString name = QString::fromLatin1(stage::MenuItems()[which].picture_name);
    auto* picture = window.findChild<QLabel*>(name);
    ASSERT_NE(picture, nullptr) << item;
    // Where the player puts it, continue included.
    EXPECT_EQ(picture->geometry(), QRect(312, tops[item], 177, 25)) << item;
    EXPECT_FALSE(picture->isHidden());
    // Every pixel the picture touches at four fifths.
    EXPECT_EQ(preview.ShownBounds(which), QRect(249, tops[item] * 4 / 5, 143, 21)) << item;
    QPushButton& change = window.change_button(item);
    EXPECT_EQ(change.text(), "Изменить");
    EXPECT_EQ(change.x(), 416);
    // Each change button stays at x 416 and overlaps the vertical centre of its scaled item.
    EXPECT_TRUE(change.geometry().contains(416, preview.ShownBounds(which).center().y()));
  }
  auto* points = window.findChild<QLabel*>("Label1");
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->text(), "Очки: 0");
  EXPECT_TRUE(points->font().bold());
  EXPECT_EQ(points->pos(), QPoint(8, 8));
  EXPECT_EQ(window.background_button().text(), "Загрузить фон");
  // The background button lies below the scaled points label, whose top of 8 and whose height both
  // shrink by the same four fifths.
  EXPECT_GT(window.background_button().y(), 8 * 4 / 5 + points->height() * 4 / 5);
}

TEST(ProjectSettingsWindowLayout, AWidePictureIsCentredAndItsButtonStepsAside) {
  gamedata::ColourResolver colours;
  ProjectSettingsWindow window(colours);
  MenuPictures pictures;
  // Item 1, shown as Image2, gets a picture wider than the default 177; item 2, shown as Image5, a
  // narrower one.
  pictures.items[1] = QImage(400, 30, QImage::Format_RGB32);
  pictures.items[1].fill(Qt::darkGreen);
  pictures.items[2] = QImage(200, 30, QImage::Format_RGB32);
  pictures.items[2].fill(Qt::darkRed);
  window.ShowMenu(pictures, Qt::black);
  // Both are centred on x 400, the default centre of 312 + 177 / 2: the 400-wide picture starts at
  // 400 - 200 = 200 and the 200-wide one at 400 - 100 = 300.
  EXPECT_EQ(window.findChild<QLabel*>("Image2")->geometry(), QRect(200, 424, 400, 30));
  EXPECT_EQ(window.findChild<QLabel*>("Image5")->geometry(), QRect(300, 464, 200, 30));
  // The 400-wide picture ends at 600, 480 once scaled, past x 416, so its change button moves
  // right of it; the 200-wide one ends at 400 scaled and leaves its button at 416.
  EXPECT_GT(window.change_button(1).x(),
            window.menu_preview().ShownBounds(stage::kMenuNewGame).right());
  EXPECT_EQ(window.change_button(2).x(), 416);
}

TEST(ProjectSettingsWindowLayout, ThePreviewDrawsTheMenuAndNamesThePictureClicked) {
  gamedata::ColourResolver colours;
  ProjectSettingsWindow window(colours);
  MenuPictures pictures;
  // A uniform background means any other colour at a point shows that something is drawn there.
  pictures.background = QImage(800, 600, QImage::Format_RGB32);
  pictures.background.fill(QColor(0, 0, 200));
  window.ShowMenu(pictures, Qt::black);
  window.show();
  window.pages().setCurrentIndex(1);
  MenuPreview& preview = window.menu_preview();
  const QImage shown = preview.grab().toImage();
  // (600, 100) lies clear of the item column, so it must show the background.
  EXPECT_EQ(QColor(shown.pixel(600, 100)), QColor(0, 0, 200));
  // The built-in exit button, drawn where the player draws it.
  const QRect exit = preview.ShownBounds(stage::kMenuExit);
  // No exit picture was given, yet something is drawn where the exit item sits.
  EXPECT_NE(QColor(shown.pixel(exit.center())), QColor(0, 0, 200));

  // Clicks on the continue item, the exit item and bare background, then the fourth change button
  // and the background button, must each name their picture; change button 3 maps to kLoad.
  std::vector<MenuPicture> clicked;
  QObject::connect(&window, &ProjectSettingsWindow::menuPictureClicked,
                   [&clicked](MenuPicture picture) { clicked.push_back(picture); });
  QTest::mouseClick(&preview, Qt::LeftButton, {},
                    preview.ShownBounds(stage::kMenuContinue).center());
  QTest::mouseClick(&preview, Qt::LeftButton, {}, exit.center());
  QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(600, 100));
  window.change_button(3).click();
  window.background_button().click();
  EXPECT_EQ(clicked, (std::vector<MenuPicture>{MenuPicture::kContinue, MenuPicture::kExit,
                                               MenuPicture::kBackground, MenuPicture::kLoad,
                                               MenuPicture::kBackground}));
}

// The window with its controller on a project of a temporary installation.
class ProjectSettingsTest : public testing::Test {
 protected:
  // Members are built in declaration order, so the installation exists before the workspace reads
  // it and colours before the window; chosen_sound, declared after the controller, is read only
  // later by the chooser lambda.
  ProjectSettingsTest()
      : workspace(fixture.installation()),
        window(colours),
        controller(workspace, window, pictures, audio, messenger, colours, menu_item) {
    ProjectList list;
    // The project is created after the workspace was built, so the workspace must reload its list
    // before the project can be opened.
    EXPECT_TRUE(CreateProject(fixture.installation(), list, "Сказка").ok());
    workspace.ReloadProjects();
    // An empty chosen_sound stands for a cancelled file dialog, returning nullopt.
    controller.SetSoundFileChooser([this](QWidget*) -> std::optional<fs::path> {
      if (chosen_sound.isEmpty()) {
        return std::nullopt;
      }
      return fs::path(chosen_sound.toStdString());
    });
    // As the editor hands the project to its views.
    const auto show = [this] { controller.ShowProject(workspace.project()); };
    QObject::connect(&workspace, &Workspace::projectOpened, show);
    QObject::connect(&workspace, &Workspace::projectFilesChanged, show);
    QObject::connect(&workspace, &Workspace::projectClosed, [this] { controller.ClearProject(); });
  }
  // Opening emits projectOpened, which the constructor routes to ShowProject.
  void Open() { ASSERT_TRUE(workspace.OpenProject("Сказка").ok()); }
  // Path of a file inside the Сказка game folder, relative to the installation folder.
  std::string Game(const std::string& relative) const {
    return fixture.GameFile("Сказка", relative);
  }

  InstallationFixture fixture;
  Workspace workspace;
  gamedata::ColourResolver colours;
  ProjectSettingsWindow window;
  PictureManagerWindow pictures;
  RecordingAudioSink audio;
  RecordingMessenger messenger;
  QAction menu_item;
  ProjectSettingsController controller;
  QString chosen_sound;
};

TEST_F(ProjectSettingsTest, WithoutAProjectTheMenuItemOnlyTellsSo) {
  // Before a project is open the menu action only reports it in the message window and leaves the
  // settings window hidden.
  menu_item.trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(messenger.messages, (std::vector<std::string>{"Проект не открыт!"}));
  Open();
  menu_item.trigger();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Настройка проекта: Сказка");
}

TEST_F(ProjectSettingsTest, OpeningFillsThePointsFieldsFromTheSettings) {
  // Written with CRLF line endings; выводочки=0 turns off only the in-menu box, leaving in-frames
  // checked, and the menu preview's points label is hidden to match.
  fixture.folder.WriteText(Game("Настройки.ini"),
                           "[вывод]\r\nочкитекст=Золото:\r\nочкицвет=255\r\nвыводочки=0\r\n");
  Open();
  EXPECT_EQ(window.caption_field().text(), "Золото:");
  EXPECT_EQ(window.colour_box().value(), 255);
  EXPECT_FALSE(window.in_menu_box().isChecked());
  EXPECT_TRUE(window.in_frames_box().isChecked());
  auto* preview_points = window.findChild<QLabel*>("Label1");
  EXPECT_EQ(preview_points->text(), "Золото: 0");
  EXPECT_FALSE(preview_points->isVisibleTo(preview_points->parentWidget()));
}

TEST_F(ProjectSettingsTest, ApplyWritesTheSettingsAsOneUndoStep) {
  Open();
  window.caption_field().setText("Монеты:");
  window.colour_box().SetValue(32768);
  window.in_frames_box().setChecked(false);
  // Apply writes the file, updates the project's settings and the preview label, and pushes
  // exactly one undo step.
  window.apply_button().click();
  const gamedata::GameSettings read =
      gamedata::GameSettings::Load(gamedata::GameFolder(workspace.project().folder()));
  EXPECT_EQ(read.points_caption, "Монеты:");
  EXPECT_EQ(read.points_colour, 32768);
  EXPECT_TRUE(read.points_in_menu);
  EXPECT_FALSE(read.points_in_frames);
  EXPECT_EQ(workspace.project().settings().points_caption, "Монеты:");
  EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), "Монеты: 0");
  EXPECT_EQ(workspace.undo_stack().count(), 1);

  // The new project had no settings file, so undoing the apply removes it and the fields return to
  // their defaults.
  workspace.undo_stack().undo();
  EXPECT_FALSE(fs::exists(fixture.folder / Game("Настройки.ini")));
  EXPECT_EQ(window.caption_field().text(), "Очки:");
  EXPECT_TRUE(window.in_frames_box().isChecked());
}

TEST_F(ProjectSettingsTest, ACharacterTheFileCannotHoldIsLeftOutOfTheCaption) {
  Open();
  window.caption_field().clear();
  // The field drops ≠ as it is typed, so the caption saved by apply matches what is shown.
  window.caption_field().insert(QStringLiteral("Очки≠:"));
  EXPECT_EQ(window.caption_field().text(), "Очки:");
  window.apply_button().click();
  EXPECT_EQ(gamedata::GameSettings::Load(gamedata::GameFolder(workspace.project().folder()))
                .points_caption,
            "Очки:");
}

TEST_F(ProjectSettingsTest, PlayAndStopUseTheWindowsOwnSlots) {
  Open();
  EXPECT_TRUE(audio.calls.empty());
  const SoundButtons& music = window.sound_buttons(InterfaceSound::kMenuMusic);
  // Play disables its own button until stop; the play is the second recorded call, carrying the
  // menu music file's path.
  music.play->click();
  EXPECT_FALSE(music.play->isEnabled());
  const fs::path file = workspace.project().Path("звуки\\фон.mp3");
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[1], (RecordingAudioSink::Call{"play", 12, file, true}));
  music.stop->click();
  EXPECT_TRUE(music.play->isEnabled());
  EXPECT_EQ(audio.calls.back(), (RecordingAudioSink::Call{"stop", 12, {}, false}));

  // The dialog-hover sound plays with a different number and false as its last field.
  window.sound_buttons(InterfaceSound::kDialogHover).play->click();
  EXPECT_EQ(audio.calls.back(),
            (RecordingAudioSink::Call{
                "play", 14, workspace.project().Path("звуки\\выбор диалога.mp3"), false}));
  // Opening another project silences the window.
  ProjectList list = workspace.projects();
  ASSERT_TRUE(CreateProject(fixture.installation(), list, "Быль").ok());
  workspace.ReloadProjects();
  // Opening another project re-enables play and retitles the window with the new name.
  ASSERT_TRUE(workspace.OpenProject("Быль").ok());
  EXPECT_TRUE(window.sound_buttons(InterfaceSound::kDialogHover).play->isEnabled());
  EXPECT_EQ(window.windowTitle(), "Настройка проекта: Быль");
  window.sound_buttons(InterfaceSound::kDialogHover).play->click();
  // Closing the project silences the window and takes its name away.
  workspace.CloseProject();
  EXPECT_EQ(window.windowTitle(), "Настройка проекта: ");
  EXPECT_TRUE(window.sound_buttons(InterfaceSound::kDialogHover).play->isEnabled());
  EXPECT_EQ(audio.calls.back().what, "stop");
}

TEST_F(ProjectSettingsTest, LoadingAndRemovingASoundAreUndoable) {
  Open();
  // Load copies the chosen file's bytes to the sound's fixed name in the project; remove leaves it
  // empty, and each step is undone separately.
  fixture.folder.WriteBytes("мелодия.wav", "RIFF wave");
  chosen_sound = QString::fromStdString((fixture.folder / "мелодия.wav").string());
  window.sound_buttons(InterfaceSound::kMenuClick).load->click();
  EXPECT_EQ(fixture.folder.ReadBytes(Game("звуки/нажатие меню.mp3")), "RIFF wave");
  window.sound_buttons(InterfaceSound::kMenuClick).remove->click();
  EXPECT_EQ(fixture.folder.ReadBytes(Game("звуки/нажатие меню.mp3")), "");
  // The first undo brings back the loaded bytes, the second the state before the load.
  workspace.undo_stack().undo();
  EXPECT_EQ(fixture.folder.ReadBytes(Game("звуки/нажатие меню.mp3")), "RIFF wave");
  workspace.undo_stack().undo();
  EXPECT_EQ(fixture.folder.ReadBytes(Game("звуки/нажатие меню.mp3")), "");

  // A cancelled chooser pushes no undo step and reports nothing, so the index stays 0 after the
  // two undos.
  chosen_sound.clear();  // cancelled
  window.sound_buttons(InterfaceSound::kMenuClick).load->click();
  EXPECT_EQ(workspace.undo_stack().index(), 0);
  EXPECT_TRUE(messenger.messages.empty());
}

TEST_F(ProjectSettingsTest, AFailedCopyIsReported) {
  Open();
  // The source does not exist, so the copy fails with a single message naming the file.
  chosen_sound = QString::fromStdString((fixture.folder / "нет.mp3").string());
  window.sound_buttons(InterfaceSound::kMenuHover).load->click();
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_NE(messenger.messages[0].find("нет.mp3"), std::string::npos);
}

TEST_F(ProjectSettingsTest, ShowingTheWindowLoadsTheMenuPictures) {
  Open();
  // The exit picture is written after opening and still appears, so pictures are read when the
  // window is shown: 120 wide centred on 400 starts at 340.
  fixture.folder.WriteBytes(Game("меню/выход.jpg"), editor_testing::JpegBytes(120, 40));
  menu_item.trigger();
  EXPECT_EQ(window.findChild<QLabel*>("Image4")->geometry(), QRect(340, 544, 120, 40));
}

TEST_F(ProjectSettingsTest, APictureClickOpensThePictureManagerForItsFileAndSize) {
  Open();
  window.pages().setCurrentIndex(1);
  // The first change button targets the continue picture at its item's 177 by 25 size; the
  // background button then targets the 800 by 600 background.
  window.change_button(0).click();
  EXPECT_TRUE(pictures.isVisible());
  EXPECT_EQ(pictures.target().output, workspace.project().Path("меню\\продолжить.jpg"));
  EXPECT_EQ(pictures.target().width, 177);
  EXPECT_EQ(pictures.target().height, 25);
  EXPECT_EQ(pictures.target().smoothing, 50);
  EXPECT_FALSE(pictures.target().keep_size);
  window.background_button().click();
  EXPECT_EQ(pictures.target().output, workspace.project().Path("меню\\фон.jpg"));
  EXPECT_EQ(pictures.target().width, 800);
  EXPECT_EQ(pictures.target().height, 600);
}

TEST_F(ProjectSettingsTest, AChosenPictureIsWrittenShownAndUndone) {
  Open();
  const std::string before = fixture.folder.ReadBytes(Game("меню/новая игра.jpg"));
  QImage wide(400, 60, QImage::Format_RGB32);
  wide.fill(QColor(200, 30, 40));
  ASSERT_TRUE(wide.save(QString::fromStdString((fixture.folder / "широкая.jpg").string()), "JPG"));
  // A 400 by 60 source is resized to the item's exact 177 by 25 and written as one undo step.
  window.change_button(1).click();
  ASSERT_TRUE(pictures.OpenSource(fixture.folder / "широкая.jpg"));
  ASSERT_TRUE(pictures.Apply());
  ASSERT_TRUE(pictures.Choose());
  EXPECT_NE(fixture.folder.ReadBytes(Game("меню/новая игра.jpg")), before);
  EXPECT_EQ(workspace.undo_stack().count(), 1);
  // "Точно по X и Y": the item's own size, centred as the player centres it.
  EXPECT_EQ(window.findChild<QLabel*>("Image2")->geometry(), QRect(312, 424, 177, 25));
  // Samples near the centre of the 177 by 25 label.
  const auto shown = [this] {
    return window.findChild<QLabel*>("Image2")->pixmap().toImage().pixelColor(88, 12);
  };
  EXPECT_NEAR(shown().red(), 200, 8);

  // Undo restores both the file's bytes and the shown picture.
  workspace.undo_stack().undo();
  EXPECT_EQ(fixture.folder.ReadBytes(Game("меню/новая игра.jpg")), before);
  EXPECT_NEAR(shown().red(), 90, 8);
}

TEST_F(ProjectSettingsTest, APictureChosenAfterAnotherProjectOpenedIsNotWrittenThere) {
  ProjectList list = workspace.projects();
  ASSERT_TRUE(CreateProject(fixture.installation(), list, "Быль").ok());
  workspace.ReloadProjects();
  Open();
  // The picture manager is opened for the exit picture of Сказка, then Быль is opened before a
  // picture is chosen; nothing is written to Быль and no undo step is pushed.
  window.change_button(4).click();
  ASSERT_TRUE(workspace.OpenProject("Быль").ok());
  const std::string before = fixture.folder.ReadBytes(fixture.GameFile("Быль", "меню/выход.jpg"));
  fixture.folder.WriteBytes("кнопка.jpg", editor_testing::JpegBytes(177, 25));
  ASSERT_TRUE(pictures.OpenSource(fixture.folder / "кнопка.jpg"));
  ASSERT_TRUE(pictures.Apply());
  pictures.Choose();
  EXPECT_EQ(fixture.folder.ReadBytes(fixture.GameFile("Быль", "меню/выход.jpg")), before);
  EXPECT_EQ(workspace.undo_stack().count(), 0);
}

// The whole editor: the applied display reaches the frame window.
TEST(ProjectSettingsInTheEditor, ApplyUpdatesThePointsLabelAndThePointsGroup) {
  // EditorApplication wires the window, frame stage and actions panel itself, without the
  // fixture's hand-made connections.
  InstallationFixture fixture;
  fixture.AddProject("Сказка", {"Пролог"});
  Workspace workspace(fixture.installation());
  RecordingAudioSink audio;
  EditorApplication application(workspace, audio);
  ASSERT_TRUE(workspace.OpenProject("Сказка").ok());
  ProjectSettingsWindow& window = application.project_settings_window();
  stage::HoverLabel* label = application.frame_window().stage().points_label();
  EXPECT_EQ(label->text(), "Очки: 0");
  window.caption_field().setText("Жизни:");
  window.in_frames_box().setChecked(false);
  // One apply reaches the frame stage's points label, hidden because in-frames is off, and the
  // actions panel group title; the main menu's undo reverts both.
  window.apply_button().click();
  EXPECT_EQ(label->text(), "Жизни: 0");
  EXPECT_FALSE(label->isVisibleTo(label->parentWidget()));
  QGroupBox& points_group = application.main_window().actions_panel().points_group();
  EXPECT_EQ(points_group.title(), "Жизни:");
  application.main_window().menu().undo->trigger();
  EXPECT_EQ(label->text(), "Очки: 0");
  EXPECT_TRUE(label->isVisibleTo(label->parentWidget()));
  EXPECT_EQ(points_group.title(), "Очки:");
}

}  // namespace
}  // namespace editor
