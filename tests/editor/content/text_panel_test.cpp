/*
 * Tests for TextPanel, with the frame's six text fields and its colour boxes, the stage preview in
 * the frame window, and the KadrPanel it swaps with. Helpers choose a colour box entry the way a
 * user would and split a preview label into its shown lines. Tests cover the panel's geometry and
 * loading a frame's dialog.ini without writing it. They also cover defaults for a missing file,
 * wrapping of long texts, per-keystroke writes grouped into one undo step per field, colour and
 * accessibility writes, and failed writes that are reported while the unsaved change stays off the
 * preview.
 */
#include <QAccessible>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/content/kadr_panel.h"
#include "editor/content/text_panel.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/message_window.h"
#include "editor/widgets/colour_box.h"
#include "editor/widgets/frame_window.h"
#include "gamedata/file_io.h"
#include "stage/frame_stage.h"
#include "stage/hover_label.h"
#include "stage/picture_view.h"
#include "tests/editor/support/editor_app_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::EditorAppTest;

// The literals are UTF-8, so Repeat("ф", 3) gives "ффф" as three Cyrillic characters.
QString Repeat(const char* piece, int count) {
  return QString::fromUtf8(piece).repeated(count);
}

// findData returns -1 when no entry holds the value, and the ASSERT then fails. ASSERT in a void
// helper only leaves the helper. activated is emitted by hand because setCurrentIndex alone does
// not emit it, and the panel reacts to a user's choice.
void Choose(ColourBox& box, std::int32_t value) {
  box.setCurrentIndex(box.findData(QVariant::fromValue<qint32>(value)));
  ASSERT_GE(box.currentIndex(), 0);
  emit box.activated(box.currentIndex());
}

class TextPanelTest : public EditorAppTest {
 protected:
  TextPanel& panel() { return app->main_window().text_panel(); }
  KadrPanel& kadr() { return app->main_window().kadr_panel(); }
  stage::FrameStage& stage() { return app->frame_window().stage(); }
  stage::HoverLabel& label(int field) { return *stage().text_label(field); }
  // A wrapped preview yields one entry per shown line.
  QStringList Lines(int field) { return label(field).text().split(QLatin1Char('\n')); }
};

TEST_F(TextPanelTest, LaysOutItsGroupsEditsAndColourBoxes) {
  struct Group {
    const char* caption;
    int top;
    int height;
  };
  // All groups share x 3 and width 179, so only top and height vary per caption.
  const Group groups[] = {{"Сообщение фона", 8, 67},   {"Сообщение диалога", 80, 43},
                          {"Текст ответа 1", 128, 43}, {"Текст ответа 2", 176, 43},
                          {"Текст ответа 3", 224, 43}, {"Текст ответа 4", 272, 43},
                          {"Цвета диалога", 320, 93}};
  QStringList captions;
  for (const QGroupBox* group : panel().findChildren<QGroupBox*>()) {
    captions << group->title();
  }
  // Groups are matched by caption, so the order of findChildren does not matter.
  for (const Group& expected : groups) {
    const QString caption = QString::fromUtf8(expected.caption);
    ASSERT_TRUE(captions.contains(caption)) << expected.caption;
    for (const QGroupBox* group : panel().findChildren<QGroupBox*>()) {
      if (group->title() == caption) {
        EXPECT_EQ(group->geometry(), QRect(3, expected.top, 179, expected.height));
      }
    }
  }
  // The double spaces are part of the expected tooltips.
  const char* hints[] = {"Текст сообщения  фона", "Текст сообщения  диалога", "Текст ответа 1",
                         "Текст ответа 2",        "Текст ответа 3",           "Текст ответа 4"};
  for (int field = 1; field <= 6; ++field) {
    QLineEdit* edit = panel().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(field));
    ASSERT_EQ(edit, panel().edit(field));
    EXPECT_EQ(edit->width(), 173);
    EXPECT_EQ(edit->toolTip(), QString::fromUtf8(hints[field - 1]));
    EXPECT_EQ(edit->y(), 16);
    EXPECT_TRUE(panel().editor_button(field)->isHidden());
    EXPECT_EQ(panel().editor_button(field)->size(), QSize(23, 22));
  }
  // ColorBox3 shares a parent with Edit1, so it sits in the first group under that edit.
  const auto* box3 = panel().findChild<ColourBox*>(QStringLiteral("ColorBox3"));
  ASSERT_NE(box3, nullptr);
  EXPECT_EQ(box3->toolTip(), QStringLiteral("Выбрать цвет текста фона"));
  EXPECT_EQ(box3->geometry().top(), 40);
  EXPECT_EQ(box3->parentWidget(), panel().edit(1)->parentWidget());
  EXPECT_EQ(panel().findChild<ColourBox*>(QStringLiteral("ColorBox1"))->width(), 173);
  EXPECT_EQ(panel().findChild<ColourBox*>(QStringLiteral("ColorBox2"))->geometry(),
            QRect(3, 69, 173, 22));
  // Bold labels are collected in findChildren order, which the expected list follows.
  QStringList labels;
  for (const QLabel* label : panel().findChildren<QLabel*>()) {
    if (label->font().bold()) {
      labels << label->text();
    }
  }
  EXPECT_EQ(labels, (QStringList{"Текст", "Выделение ответа"}));
  EXPECT_EQ(panel().findChild<ColourBox*>(QStringLiteral("ColorBox2"))->value(), -16777188);
  EXPECT_EQ(panel().edit(2)->maxLength(), std::numeric_limits<int>::max());
}

TEST_F(TextPanelTest, TabButtonsSwitchToTheTextPanelAndBack) {
  OpenProject();
  EditorMainWindow& window = app->main_window();
  kadr().tab_button(PanelId::kText)->click();
  EXPECT_FALSE(panel().isHidden());
  EXPECT_TRUE(kadr().isHidden());
  panel().tab_button(PanelId::kFrame)->click();
  EXPECT_TRUE(panel().isHidden());
  EXPECT_FALSE(window.kadr_panel().isHidden());
  // The text tab on the panel's own tab row is underlined.
  EXPECT_TRUE(panel().tab_button(PanelId::kText)->font().underline());
}

// The dialog file sets every text key, quotes one value, sets показывать=0 in two sections and
// sets all four colours. The stored 255 shows as pure red and 16711680 as pure blue, so the low
// byte is red. 8421504 shows as mid grey on both the stage and the frame window.
TEST_F(TextPanelTest, LoadingAFrameShowsEveryKeyAndWritesNothing) {
  WriteDialog("Глава",
              "[фон]\r\nтекст=Над рекой туман\r\nпоказывать=0\r\n"
              "[диалог]\r\nдиалог=\"Кто здесь?\"\r\nответ1=Я\r\nответ2=Никто\r\nответ3=Ты\r\n"
              "ответ4=Он\r\nпоказывать=0\r\n"
              "[цвет]\r\nтекст=255\r\nвыделение=65280\r\nтекст фона=16711680\r\n"
              "цвет фона=8421504\r\n");
  OpenProject();
  // The bytes are captured before the frame is selected, to prove that loading writes nothing.
  const std::string before = fixture.folder.ReadBytes(FramePath("Глава", "диалог.ini"));
  SelectFrame(2);
  const QString texts[] = {"Над рекой туман", "Кто здесь?", "Я", "Никто", "Ты", "Он"};
  for (int field = 1; field <= 6; ++field) {
    EXPECT_EQ(panel().text(field), texts[field - 1]);
    EXPECT_EQ(label(field).text(), texts[field - 1]);
    EXPECT_FALSE(label(field).isHidden());
  }
  EXPECT_EQ(panel().colour_box(FrameColour::kText).value(), 255);
  EXPECT_EQ(panel().colour_box(FrameColour::kHighlight).value(), 65280);
  EXPECT_EQ(panel().colour_box(FrameColour::kBackgroundText).value(), 16711680);
  EXPECT_EQ(kadr().background_colour_box().value(), 8421504);
  EXPECT_FALSE(kadr().shows(FramePicture::kBackground));
  EXPECT_FALSE(kadr().shows(FramePicture::kDialog));

  EXPECT_EQ(label(2).text_colour(), QColor(255, 0, 0));
  EXPECT_EQ(label(3).text_colour(), QColor(255, 0, 0));
  EXPECT_EQ(label(1).text_colour(), QColor(0, 0, 255));
  EXPECT_FALSE(stage().dialog_view()->isVisibleTo(&stage()));
  EXPECT_EQ(stage().background_view()->background_colour(), QColor(128, 128, 128));
  EXPECT_EQ(app->frame_window().palette().color(QPalette::Window), QColor(128, 128, 128));
  // The background is blanked in the black of the cleared preview.
  EXPECT_EQ(stage().background_view()->picture().pixel(400, 300), QColor(Qt::black).rgb());

  EXPECT_EQ(fixture.folder.ReadBytes(FramePath("Глава", "диалог.ini")), before);
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

// With no dialog.ini, every text is empty and its label hidden, the colours take their defaults,
// and both pictures are shown. Loading does not create the file.
TEST_F(TextPanelTest, AMissingRecordLoadsEveryDefaultAndCreatesNothing) {
  fs::remove(FrameFile("Глава", "диалог.ini"));
  OpenProject();
  SelectFrame(2);
  for (int field = 1; field <= 6; ++field) {
    EXPECT_EQ(panel().text(field), QString());
    EXPECT_TRUE(label(field).isHidden());
  }
  EXPECT_EQ(panel().colour_box(FrameColour::kText).value(), 0);
  EXPECT_EQ(panel().colour_box(FrameColour::kHighlight).value(), -16777188);
  EXPECT_EQ(panel().colour_box(FrameColour::kBackgroundText).value(), -16777211);
  EXPECT_EQ(kadr().background_colour_box().value(), 0);
  EXPECT_TRUE(kadr().shows(FramePicture::kBackground));
  EXPECT_TRUE(kadr().shows(FramePicture::kDialog));
  EXPECT_TRUE(stage().dialog_view()->isVisibleTo(&stage()));
  EXPECT_EQ(label(1).text_colour(), QColor(255, 255, 255));  // the window background colour
  EXPECT_FALSE(fs::exists(FrameFile("Глава", "диалог.ini")));
}

TEST_F(TextPanelTest, ThePreviewBreaksLongTextsAsThePlayerDoes) {
  struct Case {
    int field;
    QString text;
    QStringList lines;
    // 0 also means the height is not checked.
    int height;  // 0: one line of its natural size
  };
  // Field 1 wraps at 80 characters with 20 pixels per line, and field 2 at 100 with 16 per line.
  // Field 5 wraps at 40 with 16 per line. Field 3 holds 60 characters on one line when field 5 is
  // empty.
  const Case cases[] = {
      {1, Repeat("ф", 80), {Repeat("ф", 80)}, 0},
      {1, Repeat("ф", 81), {Repeat("ф", 80), "ф"}, 40},
      {1, Repeat("ф", 200), {Repeat("ф", 80), Repeat("ф", 80), Repeat("ф", 40)}, 60},
      {2, Repeat("д", 250), {Repeat("д", 100), Repeat("д", 100), Repeat("д", 50)}, 48},
      {5, Repeat("т", 41), {Repeat("т", 40), "т"}, 32},
      {3, Repeat("о", 60), {Repeat("о", 60)}, 0},
  };
  // Each case rewrites the file and selects frame 2 again to reload it. The project is opened only
  // on the first pass.
  for (const Case& c : cases) {
    const IniKey key = TextFieldKey(c.field);
    // The file holds only the case's section and key, so other fields load empty.
    WriteDialog("Глава", "[" + std::string(key.section) + "]\r\n" + std::string(key.key) + "=" +
                             c.text.toStdString() + "\r\n");
    if (!workspace->has_project()) {
      OpenProject();
    }
    SelectFrame(2);
    EXPECT_EQ(Lines(c.field), c.lines) << c.field << " " << c.text.size();
    if (c.height > 0) {
      EXPECT_EQ(label(c.field).height(), c.height) << c.field << " " << c.text.size();
    }
  }
}

// Each keystroke rewrites the file. Deleting everything keeps the key with an empty value and
// hides the label.
TEST_F(TextPanelTest, TypingWritesEachKeystrokeAndMirrorsIt) {
  OpenProject();
  SelectFrame(2);
  const std::string before = ReadDialog("Глава");
  QLineEdit& edit = *panel().edit(2);
  edit.setFocus();
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(ReadDialog("Глава"), "[диалог]\r\nдиалог=\r\n");
  EXPECT_TRUE(label(2).isHidden());
  Type(edit, QStringLiteral("Привет"));
  EXPECT_EQ(ReadDialog("Глава"), "[диалог]\r\nдиалог=Привет\r\n");
  EXPECT_EQ(label(2).text(), QStringLiteral("Привет"));
  EXPECT_FALSE(label(2).isHidden());
  // Typing in one field is one undo step, which loads the frame again.
  workspace->undo_stack().undo();
  EXPECT_EQ(ReadDialog("Глава"), before);
  EXPECT_EQ(panel().text(2), QStringLiteral("Глава"));
  EXPECT_EQ(label(2).text(), QStringLiteral("Глава"));
  workspace->undo_stack().redo();
  EXPECT_EQ(panel().text(2), QStringLiteral("Привет"));
  EXPECT_EQ(label(2).text(), QStringLiteral("Привет"));
}

// A non-empty field 5 narrows field 3's preview, so its 60 characters break as 44 and 16 on two
// lines, 32 pixels high. Emptying field 5 restores one line and hides label 5.
TEST_F(TextPanelTest, AThirdAnswerNarrowsTheFirstAndEmptyingItWidensItAgain) {
  OpenProject();
  SelectFrame(2);
  Type(*panel().edit(3), Repeat("о", 60));
  EXPECT_EQ(Lines(3), QStringList{Repeat("о", 60)});
  Type(*panel().edit(5), QStringLiteral("Д"));
  EXPECT_EQ(Lines(3), (QStringList{Repeat("о", 44), Repeat("о", 16)}));
  EXPECT_EQ(label(3).height(), 32);
  QTest::keyClick(panel().edit(5), Qt::Key_Backspace);
  EXPECT_EQ(Lines(3), QStringList{Repeat("о", 60)});
  EXPECT_FALSE(label(5).isVisibleTo(&stage()));
  // The emptied answer stays in the file with an empty value.
  EXPECT_NE(ReadDialog("Глава").find("ответ3=\r\n"), std::string::npos);
}

// The newline becomes a space and the appended character is dropped. The field and the file then
// hold "раз два ".
TEST_F(TextPanelTest, ALineBreakOrAForeignCharacterTypedIsShownAsStored) {
  OpenProject();
  SelectFrame(2);
  panel().edit(2)->clear();
  panel().edit(2)->setFocus();
  panel().edit(2)->insert(QStringLiteral("раз\nдва ") + QString::fromUtf8("\xE2\x98\x83"));
  EXPECT_EQ(panel().text(2), QStringLiteral("раз два "));
  EXPECT_NE(ReadDialog("Глава").find("диалог=раз два "), std::string::npos);
}

// A screen reader that sets a field's text saves it as typing would, and
// showing another frame afterwards writes nothing.
TEST_F(TextPanelTest, TextSetThroughTheAccessibilityInterfaceIsWritten) {
  OpenProject();
  SelectFrame(2);
  QAccessible::queryAccessibleInterface(panel().edit(2))
      ->setText(QAccessible::Value, QStringLiteral("Голос"));
  EXPECT_NE(ReadDialog("Глава").find("диалог=Голос"), std::string::npos);
  // The step count is taken after the accessible write, so that loading frame 0 is shown to add
  // nothing.
  const int steps = workspace->undo_stack().count();
  SelectFrame(0);
  EXPECT_EQ(workspace->undo_stack().count(), steps);
}

// Three colour choices and one typed word give four undo steps. The highlight colour 0 shows as
// black on the answer label while the mouse is over it.
TEST_F(TextPanelTest, ColourChoicesAreWrittenAndShown) {
  OpenProject();
  SelectFrame(2);
  Choose(panel().colour_box(FrameColour::kHighlight), 0);
  EXPECT_NE(ReadDialog("Глава").find("[цвет]\r\nвыделение=0\r\n"), std::string::npos);
  Choose(panel().colour_box(FrameColour::kText), 255);
  EXPECT_NE(ReadDialog("Глава").find("текст=255\r\n"), std::string::npos);
  EXPECT_EQ(label(3).text_colour(), QColor(255, 0, 0));
  EXPECT_EQ(label(2).text_colour(), QColor(255, 0, 0));
  Choose(panel().colour_box(FrameColour::kBackgroundText), -16777208);
  EXPECT_NE(ReadDialog("Глава").find("текст фона=-16777208\r\n"), std::string::npos);
  EXPECT_EQ(label(1).text_colour(), QColor(0, 0, 0));
  // The highlight shows while the mouse is over an answer.
  Type(*panel().edit(3), QStringLiteral("Да"));
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&label(3), &enter);
  EXPECT_EQ(label(3).text_colour(), QColor(0, 0, 0));
  EXPECT_EQ(workspace->undo_stack().count(), 4);
}

// A focus-in event on the field ends the current undo step. "ab" and "c" are therefore two steps,
// and undo leaves "ab".
TEST_F(TextPanelTest, EnteringAFieldAgainStartsANewUndoStep) {
  OpenProject();
  SelectFrame(2);
  Type(*panel().edit(3), QStringLiteral("ab"));
  EXPECT_EQ(workspace->undo_stack().count(), 1);
  QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(panel().edit(3), &enter);
  Type(*panel().edit(3), QStringLiteral("c"));
  EXPECT_EQ(workspace->undo_stack().count(), 2);
  workspace->undo_stack().undo();
  EXPECT_EQ(panel().text(3), QStringLiteral("ab"));
}

// The file holds only a text colour. Removing the frame folder makes every later write fail.
TEST_F(TextPanelTest, AFailedWriteSaysSoAndKeepsWhatWasTyped) {
  WriteDialog("Глава", "[цвет]\r\nтекст=65280\r\n");
  OpenProject();
  SelectFrame(2);
  // FrameFile with an empty name names the frame's folder.
  fs::remove_all(FrameFile("Глава", ""));
  Type(*panel().edit(4), QStringLiteral("Ой"));
  EXPECT_EQ(panel().text(4), QStringLiteral("Ой"));
  // Newlines are stripped first, so only the characters of the message are compared.
  EXPECT_EQ(app->message_window().text().remove(QLatin1Char('\n')).toStdString(),
            "Unable to write to " + gamedata::PathForMessage(FrameFile("Глава", "диалог.ini")));
  EXPECT_FALSE(label(4).isVisibleTo(&stage()));
  EXPECT_EQ(workspace->undo_stack().count(), 0);
  // A colour that could not be written is not shown either.
  app->message_window().ShowMessage("");
  Choose(panel().colour_box(FrameColour::kText), 255);
  // The box returns to the stored 65280, and the label keeps the green that value shows as.
  EXPECT_EQ(panel().colour_box(FrameColour::kText).value(), 65280);
  EXPECT_EQ(label(2).text_colour(), QColor(0, 255, 0));
  EXPECT_TRUE(app->message_window().text().startsWith(QStringLiteral("Unable to write to")));
}

}  // namespace
}  // namespace editor
