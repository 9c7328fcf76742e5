/*
 * Tests the frame media panel inside the whole editor application. The panel's buttons play, stop,
 * load and clear the frame's music and sound through recorded audio calls, copy a picture from the
 * previous frame, and open the picture manager. Its check boxes turn the background and dialog
 * pictures on and off, and its colour box sets the background colour. Each test checks the frame's
 * files, the dialog ini, the stage views and the undo stack. A second fixture checks that, with no
 * frame selected, the panel and the text panel write nothing and show a message.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "editor/content/frame_media_editing.h"
#include "editor/content/kadr_panel.h"
#include "editor/content/text_panel.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/message_window.h"
#include "editor/widgets/audio_slots.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/frame_window.h"
#include "editor/widgets/picture_manager_window.h"
#include "imaging/picture_file.h"
#include "stage/frame_stage.h"
#include "stage/picture_view.h"
#include "tests/editor/support/editor_app_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::EditorAppTest;
using editor_testing::JpegBytes;
using Button = KadrPanel::SoundButton;

// An opaque picture filled with one colour, so pixels can be checked by colour.
QImage Solid(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

class KadrPanelTest : public EditorAppTest {
 protected:
  KadrPanel& panel() { return app->main_window().kadr_panel(); }
  FrameMediaEditing& media() { return app->frame_media_editing(); }
  stage::FrameStage& stage() { return app->frame_window().stage(); }
  PictureManagerWindow& manager() { return app->picture_manager(); }
  std::string Bytes(const std::string& frame, const std::string& file) const {
    return fixture.folder.ReadBytes(FramePath(frame, file));
  }
  // A frame picture of its own colour, to tell the frames' pictures apart.
  void PaintPicture(const std::string& frame, const std::string& file, QColor colour, int height) {
    Solid(800, height, colour)
        .save(QString::fromStdString(FrameFile(frame, file).string()), "JPEG");
  }
};

TEST_F(KadrPanelTest, LaysOutItsGroups) {
  struct Group {
    const char* caption;
    int top;
    int height;
  };
  const Group groups[] = {{"Музыка фона", 8, 65},
                          {"Проиграть звук", 80, 65},
                          {"Картинка фона", 152, 59},
                          {"Картинка диалога", 216, 59},
                          {"Цвет фона", 280, 41}};
  for (const Group& expected : groups) {
    bool found = false;
    // The groups are found by title, since only their captions tell them apart.
    for (const QGroupBox* group : panel().findChildren<QGroupBox*>()) {
      if (group->title() == QString::fromUtf8(expected.caption)) {
        found = true;
        EXPECT_EQ(group->geometry(), QRect(3, expected.top, 179, expected.height));
      }
    }
    EXPECT_TRUE(found) << expected.caption;
  }
  const auto music = [this](Button button) {
    return panel().sound_button(FrameSound::kMusic, button);
  };
  const auto sound = [this](Button button) {
    return panel().sound_button(FrameSound::kSound, button);
  };
  EXPECT_EQ(music(Button::kLoad)->geometry(), QRect(3, 16, 86, 22));
  EXPECT_EQ(music(Button::kDelete)->geometry(), QRect(90, 16, 85, 22));
  EXPECT_EQ(music(Button::kPlay)->geometry(), QRect(3, 40, 86, 22));
  EXPECT_EQ(music(Button::kStop)->geometry(), QRect(90, 40, 85, 22));
  EXPECT_EQ(music(Button::kLoad)->toolTip(), QStringLiteral("Загрузить музыку для фона"));
  EXPECT_EQ(music(Button::kDelete)->toolTip(), QStringLiteral("Удалить файл"));
  EXPECT_EQ(music(Button::kStop)->toolTip(), QStringLiteral("Остановить"));
  // The music play button has no tooltip, and the sound stop button has a caption but no tooltip.
  EXPECT_EQ(music(Button::kPlay)->toolTip(), QString());
  EXPECT_EQ(sound(Button::kLoad)->toolTip(), QStringLiteral("Загрузить звук"));
  EXPECT_EQ(sound(Button::kDelete)->toolTip(), QStringLiteral("Удалить звук"));
  EXPECT_EQ(sound(Button::kStop)->toolTip(), QString());
  EXPECT_EQ(sound(Button::kStop)->text(), QStringLiteral("Остановить"));
  for (const FramePicture picture : {FramePicture::kBackground, FramePicture::kDialog}) {
    EXPECT_EQ(panel().picture_button(picture, KadrPanel::PictureButton::kLoad)->geometry(),
              QRect(3, 16, 79, 22));
    EXPECT_EQ(panel().picture_button(picture, KadrPanel::PictureButton::kPrevious)->text(),
              QStringLiteral("Предыдущая"));
    EXPECT_EQ(panel().show_box(picture)->text(), QStringLiteral("Показывать"));
    EXPECT_TRUE(panel().show_box(picture)->isChecked());
  }
  // The object names cross over: the background box is "CheckBox2" and the dialog box "CheckBox1".
  EXPECT_EQ(panel().show_box(FramePicture::kBackground)->objectName(), QStringLiteral("CheckBox2"));
  EXPECT_EQ(panel().show_box(FramePicture::kDialog)->objectName(), QStringLiteral("CheckBox1"));
  EXPECT_EQ(panel().background_colour_box().objectName(), QStringLiteral("ColorBox4"));
  EXPECT_EQ(panel().background_colour_box().geometry(), QRect(4, 16, 165, 22));
}

TEST_F(KadrPanelTest, PlayAndStopUseTheEditorsSlotsAcrossFrames) {
  OpenProject();
  QPushButton* play = panel().sound_button(FrameSound::kMusic, Button::kPlay);
  play->click();
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].what, "play");
  EXPECT_EQ(audio.calls[0].slot, audio_slots::kFrameMusic);
  EXPECT_EQ(audio.calls[0].file, FrameFile("Пролог", "фон.mp3"));
  // Frame music plays in a loop on its own slot.
  EXPECT_TRUE(audio.calls[0].loop);
  EXPECT_FALSE(play->isEnabled());
  SelectFrame(2);
  // Changing frames keeps the play button disabled and makes no audio call; only stop enables it
  // again.
  EXPECT_FALSE(play->isEnabled());
  EXPECT_EQ(audio.calls.size(), 1u);
  panel().sound_button(FrameSound::kMusic, Button::kStop)->click();
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[1].what, "stop");
  EXPECT_EQ(audio.calls[1].slot, audio_slots::kFrameMusic);
  EXPECT_TRUE(play->isEnabled());

  panel().sound_button(FrameSound::kSound, Button::kPlay)->click();
  EXPECT_EQ(audio.calls.back().slot, audio_slots::kFrameSound);
  EXPECT_EQ(audio.calls.back().file, FrameFile("Глава", "звук.mp3"));
  // The sound plays once, without a loop, from the selected frame "Глава".
  EXPECT_FALSE(audio.calls.back().loop);
}

TEST_F(KadrPanelTest, SoundsAreCopiedInAndClearedWithThePlaceholder) {
  OpenProject();
  SelectFrame(2);
  // The length is given because the literal contains NUL bytes, which would otherwise end the
  // string.
  const std::string wav = std::string("RIFF\x24\0\0\0WAVE", 12) + std::string(40, '\x07');
  fixture.folder.WriteBytes("Мои звуки/шаги.wav", wav);
  std::optional<fs::path> chosen = fixture.folder / "Мои звуки/шаги.wav";
  // The file chooser is replaced by a lambda that returns whatever chosen holds at the moment of
  // the click.
  media().SetAudioFileChooser([&chosen] { return chosen; });
  panel().sound_button(FrameSound::kMusic, Button::kLoad)->click();
  // The chosen file is copied byte for byte, whatever its extension.
  EXPECT_EQ(Bytes("Глава", "фон.mp3"), wav);
  panel().sound_button(FrameSound::kSound, Button::kLoad)->click();
  EXPECT_EQ(Bytes("Глава", "звук.mp3"), wav);
  chosen.reset();  // cancelled
  panel().sound_button(FrameSound::kSound, Button::kLoad)->click();
  // The cancelled load, which returned nullopt, made no undo entry; the two loads made two.
  EXPECT_EQ(workspace->undo_stack().count(), 2);

  panel().sound_button(FrameSound::kSound, Button::kPlay)->click();
  const std::size_t calls = audio.calls.size();
  panel().sound_button(FrameSound::kSound, Button::kDelete)->click();
  EXPECT_TRUE(fs::exists(FrameFile("Глава", "звук.mp3")));
  // Clearing leaves the file in place with zero bytes.
  EXPECT_EQ(Bytes("Глава", "звук.mp3"), "");
  EXPECT_EQ(audio.calls.size(), calls);  // deleting does not stop what plays
  workspace->undo_stack().undo();
  EXPECT_EQ(Bytes("Глава", "звук.mp3"), wav);
  workspace->undo_stack().undo();
  // Undoing the clear, the sound load and the music load leaves фон.mp3 empty again, as it was
  // before the load.
  workspace->undo_stack().undo();
  EXPECT_EQ(Bytes("Глава", "фон.mp3"), "");
}

TEST_F(KadrPanelTest, PreviousTakesThePictureOfTheLineBefore) {
  PaintPicture("Пролог", "фон.jpg", Qt::red, 600);
  PaintPicture("Встреча", "диалог.jpg", Qt::blue, 121);
  OpenProject();
  const auto previous = [this](FramePicture picture) {
    panel().picture_button(picture, KadrPanel::PictureButton::kPrevious)->click();
  };
  // Frame 0 has no line before it, so nothing is copied and no undo entry is made.
  previous(FramePicture::kBackground);  // the first frame has none before it
  EXPECT_EQ(workspace->undo_stack().count(), 0);

  SelectFrame(1);  // a first subframe takes its parent's
  previous(FramePicture::kBackground);
  EXPECT_EQ(Bytes("Встреча", "фон.jpg"), Bytes("Пролог", "фон.jpg"));
  // The stage shows the copied picture at once.
  EXPECT_EQ(QColor(stage().background_view()->picture().pixel(10, 10)).red(), 254);

  SelectFrame(2);  // a frame after a subframe takes the subframe's
  panel().show_box(FramePicture::kDialog)->click();  // cleared: the box is not consulted
  previous(FramePicture::kDialog);
  EXPECT_EQ(Bytes("Глава", "диалог.jpg"), Bytes("Встреча", "диалог.jpg"));
  // Copying a picture does not tick the show box again.
  EXPECT_FALSE(panel().shows(FramePicture::kDialog));
  EXPECT_GT(QColor(stage().dialog_view()->picture().pixel(10, 10)).blue(), 240);
}

TEST_F(KadrPanelTest, TheShowBoxesStoreAndApplyAtOnce) {
  WriteDialog("Глава", "[цвет]\r\nцвет фона=255\r\n");
  OpenProject();
  SelectFrame(2);
  QCheckBox* dialog = panel().show_box(FramePicture::kDialog);
  dialog->click();
  EXPECT_FALSE(stage().dialog_view()->isVisibleTo(&stage()));
  EXPECT_NE(ReadDialog("Глава").find("[диалог]\r\nпоказывать=0\r\n"), std::string::npos);
  // The stage's dialog picture is cleared, so re-ticking must load it again from the file, 800 by
  // 121.
  stage().SetDialogPicture(QImage());
  dialog->click();
  EXPECT_TRUE(stage().dialog_view()->isVisibleTo(&stage()));
  EXPECT_NE(ReadDialog("Глава").find("[диалог]\r\nпоказывать=1\r\n"), std::string::npos);
  EXPECT_EQ(stage().dialog_view()->picture().size(), QSize(800, 121));

  QCheckBox* background = panel().show_box(FramePicture::kBackground);
  background->click();
  EXPECT_NE(ReadDialog("Глава").find("[фон]\r\nпоказывать=0\r\n"), std::string::npos);
  // Blanked in the frame's own colour.
  EXPECT_EQ(QColor(stage().background_view()->picture().pixel(5, 5)), QColor(255, 0, 0));
  background->click();
  EXPECT_EQ(stage().background_view()->picture().size(), QSize(800, 600));
  EXPECT_NE(QColor(stage().background_view()->picture().pixel(5, 5)), QColor(255, 0, 0));
  // Each of the four clicks made its own undo entry.
  EXPECT_EQ(workspace->undo_stack().count(), 4);
}

TEST_F(KadrPanelTest, LoadingKeepsTheBoxesForValuesOtherThanZeroAndOne) {
  // The boxes of frame 0 are unticked from its file, and frame 1's values 2 and 5 leave them
  // unticked.
  WriteDialog("Пролог", "[диалог]\r\nпоказывать=0\r\n[фон]\r\nпоказывать=0\r\n");
  WriteDialog("Встреча", "[диалог]\r\nпоказывать=2\r\n[фон]\r\nпоказывать=5\r\n");
  PaintPicture("Пролог", "диалог.jpg", Qt::green, 121);
  OpenProject();
  EXPECT_FALSE(panel().shows(FramePicture::kDialog));
  EXPECT_FALSE(panel().shows(FramePicture::kBackground));
  SelectFrame(1);
  EXPECT_FALSE(panel().shows(FramePicture::kDialog));
  EXPECT_FALSE(panel().shows(FramePicture::kBackground));
  EXPECT_FALSE(stage().dialog_view()->isVisibleTo(&stage()));

  WriteDialog("Глава", "[диалог]\r\nпоказывать=1\r\n");
  SelectFrame(2);
  EXPECT_TRUE(panel().shows(FramePicture::kDialog));
  SelectFrame(1);
  // Still ticked from "Глава", so shown, with the picture it held: this
  // frame's dialog picture is not loaded.
  EXPECT_TRUE(panel().shows(FramePicture::kDialog));
  // Frame 1's dialog value 2 leaves the box ticked from "Глава", so the stage keeps "Глава"'s
  // picture visible.
  EXPECT_TRUE(stage().dialog_view()->isVisibleTo(&stage()));
  EXPECT_EQ(stage().dialog_view()->picture(),
            imaging::LoadPicture(FrameFile("Глава", "диалог.jpg")));
}

TEST_F(KadrPanelTest, AnUnshownBackgroundLoadsBlackWhateverTheColourThenTheColour) {
  WriteDialog("Глава", "[фон]\r\nпоказывать=0\r\n[цвет]\r\nцвет фона=65280\r\n");
  OpenProject();
  SelectFrame(2);
  // An unshown background first loads black, whatever the stored colour; 65280 is shown as (0,
  // 255, 0).
  EXPECT_EQ(QColor(stage().background_view()->picture().pixel(400, 300)), QColor(Qt::black));
  EXPECT_EQ(stage().background_view()->background_colour(), QColor(0, 255, 0));
  QCheckBox* background = panel().show_box(FramePicture::kBackground);
  background->click();
  background->click();
  // Ticking and unticking again blanks the background in the frame's colour instead of black.
  EXPECT_EQ(QColor(stage().background_view()->picture().pixel(400, 300)), QColor(0, 255, 0));
}

TEST_F(KadrPanelTest, TheBackgroundColourIsWrittenAndPaintsTheWholeFrame) {
  OpenProject();
  SelectFrame(2);
  ColourBox& box = panel().background_colour_box();
  box.setCurrentIndex(box.findData(QVariant::fromValue<qint32>(0x808000)));
  emit box.activated(box.currentIndex());
  // The colour 0x808000 is stored in decimal as 8421376 and shown as (0, 128, 128) in the window
  // palette and in both views.
  EXPECT_NE(ReadDialog("Глава").find("[цвет]\r\nцвет фона=8421376\r\n"), std::string::npos);
  const QColor teal(0, 128, 128);
  EXPECT_EQ(app->frame_window().palette().color(QPalette::Window), teal);
  EXPECT_EQ(stage().background_view()->background_colour(), teal);
  EXPECT_EQ(stage().dialog_view()->background_colour(), teal);
  workspace->undo_stack().undo();
  // Undo puts the box back at 0.
  EXPECT_EQ(box.value(), 0);
}

TEST_F(KadrPanelTest, ASwitchThatCannotBeWrittenSaysSoAndFlipsBack) {
  OpenProject();
  SelectFrame(2);
  fs::remove_all(FrameFile("Глава", ""));
  panel().show_box(FramePicture::kDialog)->click();
  // When the write fails, the box flips back to ticked, the dialog stays visible and the failure
  // is shown.
  EXPECT_TRUE(panel().shows(FramePicture::kDialog));
  EXPECT_TRUE(stage().dialog_view()->isVisibleTo(&stage()));
  EXPECT_TRUE(app->message_window().text().startsWith(QStringLiteral("Unable to write to")));
  app->message_window().ShowMessage("");
  ColourBox& box = panel().background_colour_box();
  box.setCurrentIndex(box.findData(QVariant::fromValue<qint32>(255)));
  emit box.activated(box.currentIndex());
  // A colour that cannot be written also returns the box to 0 and is reported.
  EXPECT_EQ(box.value(), 0);
  EXPECT_TRUE(app->message_window().text().startsWith(QStringLiteral("Unable to write to")));
}

TEST_F(KadrPanelTest, AMissingPictureShowsTheBackgroundColour) {
  fs::remove(FrameFile("Глава", "фон.jpg"));
  fixture.folder.WriteBytes(FramePath("Глава", "диалог.jpg"), "not a picture");
  WriteDialog("Глава", "[цвет]\r\nцвет фона=255\r\n");
  OpenProject();
  SelectFrame(2);
  // A missing file and an unreadable one both give null pictures, and both views keep the frame's
  // colour.
  EXPECT_TRUE(stage().background_view()->picture().isNull());
  EXPECT_EQ(stage().background_view()->background_colour(), QColor(255, 0, 0));
  EXPECT_TRUE(stage().dialog_view()->picture().isNull());
  EXPECT_EQ(stage().dialog_view()->background_colour(), QColor(255, 0, 0));
}

TEST_F(KadrPanelTest, ThePictureManagerMakesTheBackgroundAndTheDialogPicture) {
  Solid(1024, 768, Qt::yellow).save(QString::fromStdString((fixture.folder / "фото.png").string()));
  OpenProject();
  SelectFrame(2);
  panel().picture_button(FramePicture::kBackground, KadrPanel::PictureButton::kLoad)->click();
  ASSERT_TRUE(manager().isVisible());
  // The manager is aimed at the selected frame's background file, with an output size of 800 by
  // 600.
  EXPECT_EQ(manager().target().output, FrameFile("Глава", "фон.jpg"));
  EXPECT_EQ(manager().findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(),
            QStringLiteral("800"));
  EXPECT_EQ(manager().findChild<QLineEdit*>(QStringLiteral("Edit4"))->text(),
            QStringLiteral("600"));
  EXPECT_EQ(manager().findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("50"));
  const std::string before = Bytes("Глава", "фон.jpg");
  ASSERT_TRUE(manager().OpenSource(fixture.folder / "фото.png"));
  ASSERT_TRUE(manager().Apply());
  ASSERT_TRUE(manager().Choose());
  EXPECT_FALSE(manager().isVisible());
  const QImage written = imaging::LoadPicture(FrameFile("Глава", "фон.jpg"));
  EXPECT_EQ(written.size(), QSize(800, 600));
  EXPECT_EQ(stage().background_view()->picture().size(), QSize(800, 600));
  // The yellow source gives a high red and a low blue in the written, resized picture.
  EXPECT_GT(qRed(stage().background_view()->picture().pixel(400, 300)), 240);
  EXPECT_LT(qBlue(stage().background_view()->picture().pixel(400, 300)), 20);

  panel().picture_button(FramePicture::kDialog, KadrPanel::PictureButton::kLoad)->click();
  EXPECT_EQ(manager().findChild<QLineEdit*>(QStringLiteral("Edit4"))->text(),
            QStringLiteral("121"));
  ASSERT_TRUE(manager().Apply());
  // The author turned to another frame before choosing: the picture still
  // goes to the frame it was made for.
  SelectFrame(0);
  const QImage prolog_dialog = stage().dialog_view()->picture();
  ASSERT_TRUE(manager().Choose());
  // The picture is written to "Глава" even though frame 0 is now selected, and the stage keeps
  // frame 0's dialog picture.
  EXPECT_EQ(imaging::LoadPicture(FrameFile("Глава", "диалог.jpg")).size(), QSize(800, 121));
  EXPECT_EQ(stage().dialog_view()->picture(), prolog_dialog);

  workspace->undo_stack().undo();
  workspace->undo_stack().undo();
  // Two undos bring back the background's bytes from before the manager wrote it.
  EXPECT_EQ(Bytes("Глава", "фон.jpg"), before);
}

}  // namespace
}  // namespace editor

namespace editor {
namespace {

// A separate fixture for the case where no frame is selected.
class NoFrameTest : public editor_testing::EditorAppTest {};

TEST_F(NoFrameTest, WithoutASelectedFrameNothingIsWrittenAndTheAuthorIsTold) {
  OpenProject();
  const std::string before = ReadDialog("Пролог");
  SelectFrame(-1);
  KadrPanel& kadr = app->main_window().kadr_panel();
  kadr.show_box(FramePicture::kDialog)->click();
  // The tick is refused: the box stays ticked and the author is told.
  EXPECT_TRUE(kadr.shows(FramePicture::kDialog));
  EXPECT_EQ(app->message_window().text(), QStringLiteral("Кадр не выбран!"));
  TextPanel& text = app->main_window().text_panel();
  app->message_window().ShowMessage("");
  // Typing in the text panel is refused in the same way.
  Type(*text.edit(2), QStringLiteral("x"));
  EXPECT_EQ(app->message_window().text(), QStringLiteral("Кадр не выбран!"));
  ColourBox& box = text.colour_box(FrameColour::kText);
  box.setCurrentIndex(box.findData(QVariant::fromValue<qint32>(255)));
  emit box.activated(box.currentIndex());
  EXPECT_EQ(box.value(), 0);
  EXPECT_EQ(ReadDialog("Пролог"), before);
  // Nothing was written, the dialog file keeps its bytes, and no undo entry was made.
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

}  // namespace
}  // namespace editor
