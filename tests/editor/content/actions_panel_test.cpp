/*
 * Tests the actions panel together with the ActionsController that writes its choices. There are
 * five pickers, four answers and the dialog, each with a frame combo, a clear button and a
 * random-list button, plus a group of three points radio buttons. The fixture builds a five-frame
 * project with one tab-indented subframe. It connects frame selection to ShowFrame and records
 * every message the controller reports. The tests check layout, what loading shows from the
 * frame's "диалог.ini", what each control writes, undo and redo, failed writes, and the
 * random-list window.
 */
#include "editor/content/actions_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "editor/content/random_list_window.h"
#include "editor/session/workspace.h"
#include "editor/shell/actions_controller.h"
#include "editor/widgets/frame_action_picker.h"
#include "gamedata/ini_file.h"
#include "tests/editor/support/project_test.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

class ActionsPanelTest : public editor_testing::ProjectTest {
 protected:
  // A leading tab in a frame name marks a subframe; here "Встреча" is frame 1, under "Пролог".
  ActionsPanelTest() : ProjectTest({"Пролог", "\tВстреча", "Глава", "Эпилог", "Конец"}) {
    // messenger and panel are members, so they are built before this body runs. The random-list
    // window is made before the controller because the controller is given a reference to it.
    random_list = std::make_unique<RandomListWindow>(*workspace, messenger);
    controller = std::make_unique<ActionsController>(*workspace, panel, *random_list, messenger);
    // What `LoadFrame` does for this panel.
    QObject::connect(workspace.get(), &Workspace::frameSelected, &panel,
                     [this] { panel.ShowFrame(workspace->DescribeSelectedFrame()); });
  }
  std::string DialogText(const std::string& frame) const {
    return fixture.folder.ReadText("Игры/Сказка/Кадры/" + frame + "/диалог.ini");
  }
  // Parses the frame's "диалог.ini" from raw bytes and returns one key of its "действия" section.
  std::string Action(const std::string& frame, const std::string& key) const {
    return gamedata::IniDocument::Parse(
               fixture.folder.ReadBytes("Игры/Сказка/Кадры/" + frame + "/диалог.ini"))
        .ReadString("действия", key);
  }
  // Mimics an author's choice. setCurrentIndex alone does not emit QComboBox::activated, which is
  // only raised by user interaction, so the signal is emitted by hand.
  void Pick(int action, int line) {
    QComboBox* combo = panel.picker(action).combo();
    combo->setCurrentIndex(line);
    emit combo->activated(line);
  }

  // Member order matters: these are destroyed in reverse, so the controller goes before the
  // window, panel and messenger it refers to.
  editor_testing::RecordingMessenger messenger;
  ActionsPanel panel;
  std::unique_ptr<RandomListWindow> random_list;
  std::unique_ptr<ActionsController> controller;
};

TEST_F(ActionsPanelTest, LayoutOfTheGroups) {
  const char* captions[] = {"Действие ответа 1", "Действие ответа 2", "Действие ответа 3",
                            "Действие ответа 4", "Действие диалога"};
  const char* hints[] = {
      "Список рандома для действия Ответа 1", "Список рандома для действия Ответа 2",
      "Список рандома для действия Ответа 3", "Список рандома для действия Ответа 4",
      "Список рандома для действия Диалога"};
  // Each group sits 72 px below the one before, starting at y 8; action 4 is at 8 + 4 × 72 = 296.
  // The combo and the clear button share a row at y 16 inside the group.
  for (int action = 0; action < kActionCount; ++action) {
    QComboBox* combo = panel.findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(action + 1));
    ASSERT_NE(combo, nullptr);
    auto* group = qobject_cast<QGroupBox*>(panel.picker(action).parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf8(captions[action]));
    EXPECT_EQ(group->geometry(), QRect(3, 8 + 72 * action, 179, 65));
    EXPECT_EQ(combo->mapTo(group, QPoint(0, 0)), QPoint(3, 16));
    EXPECT_EQ(combo->width(), 150);
    EXPECT_EQ(panel.picker(action).clear_button()->mapTo(group, QPoint(0, 0)), QPoint(155, 16));
    EXPECT_EQ(panel.random_button(action).text(), QStringLiteral("Список рандома"));
    EXPECT_EQ(panel.random_button(action).geometry(), QRect(24, 40, 113, 22));
    EXPECT_EQ(panel.random_button(action).toolTip(), QString::fromUtf8(hints[action]));
  }
  // The points group follows the five action groups at y 368.
  EXPECT_EQ(panel.points_group().geometry(), QRect(3, 368, 179, 36));
  EXPECT_EQ(panel.points_button(0).text(), QStringLiteral("+1"));
  EXPECT_EQ(panel.points_button(1).text(), QStringLiteral("Не изменять"));
  EXPECT_EQ(panel.points_button(2).text(), QStringLiteral("-1"));
  // The middle button is checked before any frame is loaded.
  EXPECT_TRUE(panel.points_button(1).isChecked());
  panel.SetPointsCaption(QStringLiteral("Золото:"));
  EXPECT_EQ(panel.points_group().title(), QStringLiteral("Золото:"));
}

TEST_F(ActionsPanelTest, LoadingListsTheTreeAndSelectsStoredActionsWritingNothing) {
  fixture.folder.WriteText("Игры/Сказка/Кадры/Глава/диалог.ini",
                           "[действия]\r\nответ1=3\r\nответ2=9\r\nответ3=-1\r\nдиалог=1\r\n"
                           "очки=0\r\n");
  const std::string before = fixture.folder.ReadBytes("Игры/Сказка/Кадры/Глава/диалог.ini");
  workspace->SelectFrame(2);
  for (int action = 0; action < kActionCount; ++action) {
    QComboBox* combo = panel.picker(action).combo();
    ASSERT_EQ(combo->count(), 5);
    // The item data keeps the raw name with its tab, while the item text is indented.
    EXPECT_EQ(combo->itemData(1).toString(), QStringLiteral("\tВстреча"));
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("Выберите кадр"));
  }
  EXPECT_EQ(panel.picker(0).combo()->currentIndex(), 3);   // the fourth line
  EXPECT_EQ(panel.picker(1).combo()->currentIndex(), -1);  // 9 names no line
  EXPECT_EQ(panel.picker(2).combo()->currentIndex(), -1);
  EXPECT_EQ(panel.picker(3).combo()->currentIndex(), -1);  // missing key
  EXPECT_EQ(panel.picker(4).combo()->currentIndex(), 1);   // a subframe
  // очки=0 checks the first button.
  EXPECT_TRUE(panel.points_button(0).isChecked());
  // Loading only reads: the bytes are the same and no undo entry is made.
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Кадры/Глава/диалог.ini"), before);
  EXPECT_EQ(workspace->undo_stack().count(), 0);

  // A value other than 0, 1 and 2 leaves the radio buttons as they were.
  fixture.folder.WriteText("Игры/Сказка/Кадры/Эпилог/диалог.ini", "[действия]\r\nочки=5\r\n");
  workspace->SelectFrame(3);
  // "Эпилог" stores 5, so the first button stays checked from "Глава". The file keeps its 5.
  EXPECT_TRUE(panel.points_button(0).isChecked());
  EXPECT_EQ(Action("Эпилог", "очки"), "5");
}

TEST_F(ActionsPanelTest, AnActionLeftToItsRandomListSaysSo) {
  const std::pair<std::string, int> lists[] = {
      {"Рандом_Ответ 1.txt", 1}, {"Рандом_Ответ 2.txt", 2}, {"Рандом_Ответ 3.txt", 5}};
  for (const auto& [file, count] : lists) {
    fixture.folder.WriteLines("Игры/Сказка/Кадры/Глава/" + file,
                              std::vector<std::string>(static_cast<std::size_t>(count), "Пролог"));
  }
  fixture.folder.WriteLines("Игры/Сказка/Кадры/Глава/Рандом_Диалог.txt", {"Пролог"});
  // No answer key is stored, so every answer combo shows its placeholder; answer 4 has no list and
  // keeps the default one.
  fixture.folder.WriteText("Игры/Сказка/Кадры/Глава/диалог.ini", "[действия]\r\nдиалог=0\r\n");
  workspace->SelectFrame(2);
  const QString expected[] = {
      QStringLiteral("случайно: 1 кадр"), QStringLiteral("случайно: 2 кадра"),
      QStringLiteral("случайно: 5 кадров"), QStringLiteral("Выберите кадр")};
  for (int action = 0; action < 4; ++action) {
    EXPECT_EQ(panel.picker(action).combo()->placeholderText(), expected[action]) << action;
  }
  // The dialog goes to its frame: the list is not asked.
  EXPECT_EQ(panel.picker(kDialogAction).combo()->currentIndex(), 0);
  workspace->SelectFrame(0);
  // Selecting a frame without lists resets the placeholder.
  EXPECT_EQ(panel.picker(0).combo()->placeholderText(), QStringLiteral("Выберите кадр"));
}

TEST_F(ActionsPanelTest, PickingALineWritesItsIndex) {
  workspace->SelectFrame(0);
  // The index of the chosen line is written as text, and each write adds one undo entry.
  Pick(4, 0);
  EXPECT_EQ(Action("Пролог", "диалог"), "0");
  Pick(1, 1);
  EXPECT_EQ(Action("Пролог", "ответ2"), "1");
  EXPECT_EQ(workspace->undo_stack().count(), 2);
  // Picking the line that is stored already writes nothing more.
  Pick(1, 1);
  // Choosing the line already stored adds no undo entry.
  EXPECT_EQ(workspace->undo_stack().count(), 2);
  // A stale index stays until the author chooses.
  fixture.folder.WriteText("Игры/Сказка/Кадры/Глава/диалог.ini", "[действия]\r\nответ1=9\r\n");
  workspace->SelectFrame(2);
  // Loading does not rewrite the out-of-range 9; only a pick replaces it.
  EXPECT_EQ(Action("Глава", "ответ1"), "9");
  Pick(0, 4);
  EXPECT_EQ(Action("Глава", "ответ1"), "4");
}

TEST_F(ActionsPanelTest, TheRedCrossWritesMinusOneAndLeavesTheRandomListAlone) {
  fixture.folder.WriteLines("Игры/Сказка/Кадры/Пролог/Рандом_Ответ 3.txt", {"Глава"});
  const std::string list = fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/Рандом_Ответ 3.txt");
  workspace->SelectFrame(0);
  Pick(2, 2);
  EXPECT_EQ(panel.picker(2).combo()->currentIndex(), 2);
  // The clear button writes -1 and empties the combo, but leaves the random list file as it was.
  panel.picker(2).clear_button()->click();
  EXPECT_EQ(Action("Пролог", "ответ3"), "-1");
  EXPECT_EQ(panel.picker(2).combo()->currentIndex(), -1);
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Кадры/Пролог/Рандом_Ответ 3.txt"), list);
  // The cross does not create a list either.
  panel.picker(3).clear_button()->click();
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/Кадры/Пролог/Рандом_Ответ 4.txt"));
}

TEST_F(ActionsPanelTest, PointsRadioButtonsWriteTheirValues) {
  workspace->SelectFrame(0);
  // Each radio button writes its own index: the "-1" button writes 2, "+1" writes 0, and the
  // middle one writes 1.
  panel.points_button(2).click();
  EXPECT_EQ(Action("Пролог", "очки"), "2");
  panel.points_button(0).click();
  EXPECT_EQ(Action("Пролог", "очки"), "0");
  panel.points_button(1).click();
  EXPECT_EQ(Action("Пролог", "очки"), "1");
}

TEST_F(ActionsPanelTest, UndoAndRedoShowTheRestoredActions) {
  workspace->SelectFrame(0);
  const std::string before = DialogText("Пролог");
  Pick(0, 2);
  const std::string after = DialogText("Пролог");
  workspace->SelectFrame(2);
  // The undo is run while "Глава" is selected. It selects frame 0 again and the panel shows the
  // restored value.
  workspace->undo_stack().undo();
  EXPECT_EQ(DialogText("Пролог"), before);
  EXPECT_EQ(workspace->selected_frame(), 0);
  EXPECT_EQ(panel.picker(0).combo()->currentIndex(), -1);
  workspace->undo_stack().redo();
  EXPECT_EQ(DialogText("Пролог"), after);
  EXPECT_EQ(panel.picker(0).combo()->currentIndex(), 2);
}

TEST_F(ActionsPanelTest, AFailedWriteIsToldAndThePanelShowsTheFile) {
  workspace->SelectFrame(2);
  // Removing the frame folder makes every following write fail.
  fs::remove_all(fixture.folder / "Игры/Сказка/Кадры/Глава");
  Pick(0, 1);
  // The failure is reported once. The combo and the radio buttons fall back to what the file
  // holds, and no undo entry is made.
  ASSERT_EQ(messenger.messages.size(), 1u);
  EXPECT_NE(messenger.messages[0].find("Unable to write to"), std::string::npos);
  EXPECT_EQ(panel.picker(0).combo()->currentIndex(), -1);
  panel.points_button(2).click();
  EXPECT_TRUE(panel.points_button(1).isChecked());
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(ActionsPanelTest, WithoutASelectedFrameNothingIsWritten) {
  // No frame has been selected since the fixture was built.
  Pick(0, 1);
  EXPECT_EQ(messenger.messages, (std::vector<std::string>{"Кадр не выбран!"}));
  EXPECT_EQ(panel.picker(0).combo()->currentIndex(), -1);
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(ActionsPanelTest, SubframesAreIndentedAndRefillingReplacesTheLines) {
  workspace->SelectFrame(0);
  // Selecting twice checks that a refill replaces the lines; the count stays 5 rather than
  // growing.
  workspace->SelectFrame(2);
  QComboBox* combo = panel.picker(0).combo();
  ASSERT_EQ(combo->count(), 5);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("Пролог"));
  // The subframe's tab is shown as four spaces.
  EXPECT_EQ(combo->itemText(1), QStringLiteral("    Встреча"));
  // The group's navy title is not the controls' text colour.
  EXPECT_NE(combo->palette().color(QPalette::Text), QColor(0, 0, 128));
}

TEST_F(ActionsPanelTest, RandomListButtonsOpenTheWindowOnTheirTarget) {
  fixture.folder.WriteLines("Игры/Сказка/Кадры/Пролог/Рандом_Ответ 2.txt", {"Глава", "Конец"});
  workspace->SelectFrame(0);
  // Each button opens the window on its own target. Answer 1 has no list file, so the window shows
  // an empty list.
  panel.random_button(0).click();
  EXPECT_TRUE(random_list->isVisible());
  EXPECT_EQ(random_list->target(), QStringLiteral("Ответ 1"));
  EXPECT_EQ(random_list->list().count(), 0);
  panel.random_button(1).click();
  EXPECT_EQ(random_list->target(), QStringLiteral("Ответ 2"));
  // Answer 2's file lists two frames.
  EXPECT_EQ(random_list->list().count(), 2);
  panel.random_button(4).click();
  EXPECT_EQ(random_list->target(), QStringLiteral("Диалог"));
}

}  // namespace
}  // namespace editor
