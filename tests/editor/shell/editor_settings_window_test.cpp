/*
 * Checks the editor settings window, and EditorSettingsController, which links the window's colour
 * and check boxes to the settings ini file and to the main window. A layout test inspects the
 * window alone. The fixture builds a main window, a settings window and a controller over a
 * temporary folder. Each choice in the window is written to the file and applied to the main
 * window at once, and activating the window re-reads the file and applies any box that changed.
 * The colour dialog is replaced by a lambda that records its starting colour and returns a queued
 * answer.
 */
#include "editor/shell/editor_settings_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "editor/shell/editor_main_window.h"
#include "editor/shell/editor_settings_controller.h"
#include "editor/shell/frame_tree_view.h"
#include "editor/widgets/colour_box.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/recording_audio_sink.h"
#include "tests/editor/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::RecordingMessenger;
using testing_support::TempFolder;
using Row = EditorSettingsWindow::ColourRow;

TEST(EditorSettingsWindowLayout, ColourRowsAndWindowBoxes) {
  gamedata::ColourResolver colours;
  EditorSettingsWindow window(colours);
  window.show();
  EXPECT_EQ(window.objectName(), "TForm12");
  EXPECT_EQ(window.windowTitle(), "Настройка конструктора");
  EXPECT_EQ(window.size(), QSize(300, 320));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  QStringList groups;
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
    groups << group->title();
  }
  EXPECT_EQ(groups, (QStringList{"Настройка цвета", "Настройки окна"}));
  QStringList labels;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    labels << label->text();
  }
  EXPECT_EQ(labels, (QStringList{"Цвет списка кадров", "Цвет полей", "Цвет \"Свернуть\"",
                                 "Цвет \"Развернуть\""}));
  // Initial values in row order. They match what Reload shows when no file exists.
  const std::int32_t presets[] = {16777215, -16777194, -16777214, 255};
  int previous = -1;
  for (int row = 0; row < EditorSettingsWindow::kRowCount; ++row) {
    ColourBox& box = window.colour_box(static_cast<Row>(row));
    EXPECT_EQ(box.width(), 169);
    EXPECT_EQ(box.value(), presets[row]);
    // Rows must stack top to bottom, with each "Расширенный" button placed right of its box.
    EXPECT_GT(box.y(), previous);
    previous = box.y();
    QPushButton& extended = window.extended_button(static_cast<Row>(row));
    EXPECT_EQ(extended.text(), "Расширенный");
    EXPECT_GT(extended.x(), box.geometry().right());
  }
  EXPECT_EQ(window.stay_on_top_box().text(), "Поверх остальных");
  EXPECT_TRUE(window.stay_on_top_box().isChecked());
  EXPECT_EQ(window.all_panels_box().text(), "Показать все вкладки");
  EXPECT_FALSE(window.all_panels_box().isChecked());
  EXPECT_EQ(window.save_placement_box().text(), "Сохранять размер и положение окон");
  EXPECT_FALSE(window.save_placement_box().isChecked());
}

class EditorSettingsTest : public testing::Test {
 protected:
  // Members are built in declaration order. dir, colours, main_window, window, messenger and
  // menu_item all precede controller, so they exist when its constructor takes them.
  EditorSettingsTest()
      : main_window(EditorPreferences(), colours),
        window(colours),
        controller(file(), window, main_window, messenger, colours, menu_item) {
    // An invalid QColor answer stands for a cancelled dialog. The test shows that nothing is then
    // written.
    controller.SetColourDialog([this](const QColor& start, QWidget*) {
      dialog_starts.push_back(start);
      return dialog_answer;
    });
  }
  fs::path file() const { return dir / "Системная/настройки.ini"; }
  std::int32_t Stored(std::string_view section, std::string_view key) const {
    // 12345 is returned when the key is absent, so a test can tell "not stored" from a stored
    // zero.
    return gamedata::IniReadInt(file(), section, key, 12345);
  }
  QColor BarColour() { return main_window.collapse_bar().palette().color(QPalette::Window); }
  void Pick(Row row, std::int32_t value) {
    window.colour_box(row).SetValue(value);
    // SetValue alone does not reach the controller. Emitting activated imitates a user's choice,
    // which is what triggers the write and the apply.
    emit window.colour_box(row).activated(window.colour_box(row).currentIndex());
  }

  TempFolder dir;
  gamedata::ColourResolver colours;
  EditorMainWindow main_window;
  EditorSettingsWindow window;
  RecordingMessenger messenger;
  QAction menu_item;
  EditorSettingsController controller;
  QColor dialog_answer;
  std::vector<QColor> dialog_starts;
};

TEST_F(EditorSettingsTest, WithoutAFileTheWindowShowsTheColoursTheMainWindowUses) {
  fs::create_directories(dir / "Системная");
  // The box is set to 0 first, so Reload must visibly restore 16777215.
  window.colour_box(Row::kTreeColour).SetValue(0);
  controller.Reload();
  EXPECT_EQ(window.colour_box(Row::kTreeColour).value(), 16777215);
  EXPECT_EQ(window.colour_box(Row::kPanelColour).value(), -16777194);
  EXPECT_EQ(window.colour_box(Row::kCollapseColour).value(), -16777214);
  EXPECT_EQ(window.colour_box(Row::kExpandColour).value(), 255);
  EXPECT_TRUE(window.stay_on_top_box().isChecked());
  EXPECT_FALSE(window.all_panels_box().isChecked());
  // Reading changed no box, so nothing was written.
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(EditorSettingsTest, AColourIsWrittenAndAppliedAtOnce) {
  fs::create_directories(dir / "Системная");
  Pick(Row::kTreeColour, 65535);
  EXPECT_EQ(Stored("color", "spisok_kadrov"), 65535);
  // Colours are stored with red in the low byte. 65535 gives red 255, green 255 and blue 0, so the
  // tree base becomes QColor(255, 255, 0).
  EXPECT_EQ(main_window.frame_tree().palette().color(QPalette::Base), QColor(255, 255, 0));
  Pick(Row::kPanelColour, 0xC0C0C0);
  EXPECT_EQ(Stored("color", "zvet_polej"), 0xC0C0C0);
  // The panel colour goes to every panel in kPanelOrder, hidden ones included.
  for (const PanelId id : kPanelOrder) {
    EXPECT_EQ(main_window.panel(id).palette().color(QPalette::Window), QColor(192, 192, 192));
  }
}

TEST_F(EditorSettingsTest, TheBarShowsOnlyTheColourOfItsCaption) {
  fs::create_directories(dir / "Системная");
  // The expand colour is stored at once but shown only while collapsed. Until then the bar keeps
  // its default.
  Pick(Row::kExpandColour, 0x008000);
  EXPECT_EQ(Stored("color", "razvernut"), 0x008000);
  EXPECT_EQ(main_window.collapse_bar().text(), "Свернуть");
  EXPECT_EQ(BarColour(), QColor(10, 36, 106));  // still the active caption colour
  main_window.ToggleCollapsed();
  EXPECT_EQ(main_window.collapse_bar().text(), "Развернуть");
  // Collapsing shrinks the main window to 73 high, and expanding restores 558.
  EXPECT_EQ(main_window.height(), 73);
  EXPECT_EQ(BarColour(), QColor(0, 128, 0));
  // Changing the collapse colour while collapsed leaves the bar alone. It takes effect on
  // expanding: 0x800000 becomes QColor(0, 0, 128).
  Pick(Row::kCollapseColour, 0x800000);
  EXPECT_EQ(BarColour(), QColor(0, 128, 0));
  main_window.ToggleCollapsed();
  EXPECT_EQ(main_window.collapse_bar().text(), "Свернуть");
  EXPECT_EQ(main_window.height(), 558);
  EXPECT_EQ(BarColour(), QColor(0, 0, 128));
}

TEST_F(EditorSettingsTest, ExtendedAsksForAnyColourAndCancelChangesNothing) {
  fs::create_directories(dir / "Системная");
  // Cancel. The dialog still starts from the box's current colour, white, and no file is created.
  dialog_answer = QColor();
  window.extended_button(Row::kTreeColour).click();
  ASSERT_EQ(dialog_starts.size(), 1u);
  EXPECT_EQ(dialog_starts[0], QColor(255, 255, 255));
  EXPECT_FALSE(fs::exists(file()));

  dialog_answer = QColor(10, 20, 30);
  window.extended_button(Row::kTreeColour).click();
  // 10 + (20 << 8) + (30 << 16) is QColor(10, 20, 30) packed red-low. Both the file and the box
  // take it.
  EXPECT_EQ(Stored("color", "spisok_kadrov"), 10 + (20 << 8) + (30 << 16));
  EXPECT_EQ(main_window.frame_tree().palette().color(QPalette::Base), QColor(10, 20, 30));
  EXPECT_EQ(window.colour_box(Row::kTreeColour).value(), 10 + (20 << 8) + (30 << 16));
}

TEST_F(EditorSettingsTest, CheckBoxesWriteAndApplyAtOnce) {
  fs::create_directories(dir / "Системная");
  // The box starts checked, so this click stores 0 and drops the main window's stay-on-top hint.
  window.stay_on_top_box().click();
  EXPECT_EQ(Stored("pokaz", "poverh"), 0);
  EXPECT_FALSE(main_window.windowFlags() & Qt::WindowStaysOnTopHint);
  window.all_panels_box().click();
  EXPECT_EQ(Stored("pokaz", "vse"), 1);
  EXPECT_EQ(main_window.width(), 980);
  // The second click turns all panels off again: the width returns to 410, and every panel but the
  // frame panel is hidden.
  window.all_panels_box().click();
  EXPECT_EQ(Stored("pokaz", "vse"), 0);
  EXPECT_EQ(main_window.width(), 410);
  EXPECT_FALSE(main_window.panel(PanelId::kFrame).isHidden());
  for (const PanelId id : {PanelId::kText, PanelId::kActions, PanelId::kObjects}) {
    EXPECT_TRUE(main_window.panel(id).isHidden());
  }
  window.save_placement_box().click();
  EXPECT_EQ(Stored("pokaz", "save"), 1);
}

TEST_F(EditorSettingsTest, ActivationReadsTheFileAndRunsTheBoxesThatChange) {
  fs::create_directories(dir / "Системная");
  // Opens the settings window through its menu item before the file is changed under it.
  menu_item.trigger();
  // Changed behind the open window's back, then the window is activated.
  ASSERT_TRUE(gamedata::IniWriteInt(file(), "pokaz", "vse", 1).ok());
  ASSERT_TRUE(gamedata::IniWriteInt(file(), "color", "svernut", 0xFF).ok());
  ASSERT_TRUE(gamedata::IniWriteInt(file(), "pokaz", "save", 1).ok());
  ASSERT_TRUE(gamedata::IniWriteInt(file(), "pokaz", "poverh", 0).ok());
  QEvent activation(QEvent::WindowActivate);
  // Activation re-reads the file. The boxes that differ then run their actions, widening the main
  // window and dropping its stay-on-top hint.
  QCoreApplication::sendEvent(&window, &activation);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.all_panels_box().isChecked());
  EXPECT_TRUE(window.save_placement_box().isChecked());
  EXPECT_FALSE(window.stay_on_top_box().isChecked());
  EXPECT_FALSE(main_window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(main_window.width(), 980);
  EXPECT_EQ(window.colour_box(Row::kCollapseColour).value(), 0xFF);
}

TEST_F(EditorSettingsTest, AFailedWriteIsToldAndTheChangeStillApplies) {
  // No "Системная" folder: the file cannot be written.
  Pick(Row::kTreeColour, 255);
  EXPECT_EQ(main_window.frame_tree().palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(messenger.messages.size(), 1u);
}

}  // namespace
}  // namespace editor
