/*
 * Tests for RandomListWindow, which shows the project's frame tree beside the list of frames
 * stored for one target chosen with OpenFor. Each list lives in a text file under the selected
 * frame's folder, named by ListFile. Tests drive the window through AddSelectedFrame,
 * RemoveSelectedLine, its buttons and context actions, window activation and the workspace undo
 * stack. They then check the file bytes, the shown rows, the boxes recorded by the messenger and
 * the undo count. Lists are written one name per line with CRLF endings.
 */
#include "editor/content/random_list_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "editor/session/workspace.h"
#include "tests/editor/support/project_test.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

class RandomListWindowTest : public editor_testing::ProjectTest {
 protected:
  // Frame 0 is selected before the window is built, so every list is read from and written to the
  // Пролог folder until a test selects another frame.
  RandomListWindowTest() {
    workspace->SelectFrame(0);
    window = std::make_unique<RandomListWindow>(*workspace, messenger);
  }
  // For example, ListFile("Пролог", "Ответ 1") gives "Игры/Сказка/Кадры/Пролог/Рандом_Ответ
  // 1.txt", which tests resolve against fixture.folder.
  std::string ListFile(const std::string& frame, const std::string& target) const {
    return "Игры/Сказка/Кадры/" + frame + "/Рандом_" + target + ".txt";
  }
  // Returns the list rows top to bottom, or an empty list when the window shows no rows.
  QStringList Shown() const {
    QStringList lines;
    for (int row = 0; row < window->list().count(); ++row) {
      lines << window->list().item(row)->text();
    }
    return lines;
  }
  // The iterator walks the tree in preorder, so index counts children as well as top-level items.
  // Index 0 is Пролог, index 1 is its child Встреча, and index 2 is the next top-level item,
  // Глава.
  void AddTreeItem(int index) {
    QTreeWidgetItemIterator it(&window->tree());
    for (int i = 0; i < index; ++i) {
      ++it;
    }
    window->tree().setCurrentItem(*it);
    window->AddSelectedFrame();
  }

  // Members are built before the constructor body runs, so the window gets a live messenger. The
  // window is declared after the messenger, so it is destroyed first and never outlives it.
  editor_testing::RecordingMessenger messenger;
  std::unique_ptr<RandomListWindow> window;
};

TEST_F(RandomListWindowTest, OpensOnATargetWithTheTreeAndNoFile) {
  window->OpenFor(QStringLiteral("Диалог"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Рандом кадров"));
  EXPECT_EQ(window->target_field().text(), QStringLiteral("Диалог"));
  EXPECT_TRUE(window->target_field().isReadOnly());
  EXPECT_EQ(window->tree().topLevelItemCount(), 2);
  EXPECT_EQ(window->tree().topLevelItem(0)->child(0)->text(0), QStringLiteral("Встреча"));
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_FALSE(fs::exists(fixture.folder / ListFile("Пролог", "Диалог")));
}

// Each add rewrites the whole file. A second Глава is refused with one message, and both the file
// and the rows stay unchanged.
TEST_F(RandomListWindowTest, AddingWritesTheWholeListAndRefusesATwin) {
  window->OpenFor(QStringLiteral("Ответ 1"));
  AddTreeItem(2);
  AddTreeItem(1);  // a subframe, written without its TAB
  EXPECT_EQ(fixture.folder.ReadText(ListFile("Пролог", "Ответ 1")), "Глава\r\nВстреча\r\n");
  AddTreeItem(2);
  EXPECT_EQ(messenger.boxes, (std::vector<std::string>{"Данный кадр уже добавлен!"}));
  EXPECT_EQ(fixture.folder.ReadText(ListFile("Пролог", "Ответ 1")), "Глава\r\nВстреча\r\n");
  EXPECT_EQ(Shown(), (QStringList{"Глава", "Встреча"}));
}

// The tree and the list each carry exactly one context action. The first item added through
// AddButton is Пролог and the second through the tree action is Глава. The two removals then empty
// the file to zero bytes rather than leaving a bare CRLF.
TEST_F(RandomListWindowTest, ButtonsAndContextItemsAddAndRemove) {
  window->OpenFor(QStringLiteral("Ответ 1"));
  QTreeWidgetItemIterator it(&window->tree());
  window->tree().setCurrentItem(*it);
  window->findChild<QPushButton*>(QStringLiteral("AddButton"))->click();
  window->tree().setCurrentItem(window->tree().topLevelItem(1));
  ASSERT_EQ(window->tree().actions().size(), 1);
  EXPECT_EQ(window->tree().actions()[0]->text(), QStringLiteral("Добавить"));
  window->tree().actions()[0]->trigger();
  EXPECT_EQ(fixture.folder.ReadText(ListFile("Пролог", "Ответ 1")), "Пролог\r\nГлава\r\n");
  window->list().setCurrentRow(0);
  window->findChild<QPushButton*>(QStringLiteral("DeleteButton"))->click();
  ASSERT_EQ(window->list().actions().size(), 1);
  EXPECT_EQ(window->list().actions()[0]->text(), QStringLiteral("Удалить"));
  window->list().setCurrentRow(0);
  window->list().actions()[0]->trigger();
  EXPECT_EQ(fixture.folder.ReadBytes(ListFile("Пролог", "Ответ 1")), "");
}

// The file is changed on disk behind the window. Deactivation alone leaves the rows empty, and
// only the later activation loads Глава.
TEST_F(RandomListWindowTest, ActivationReloads) {
  window->OpenFor(QStringLiteral("Ответ 1"));
  fixture.folder.WriteLines(ListFile("Пролог", "Ответ 1"), {"Глава"});
  QEvent deactivated(QEvent::WindowDeactivate);
  QApplication::sendEvent(window.get(), &deactivated);
  EXPECT_TRUE(Shown().isEmpty());
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  QCoreApplication::processEvents();
  // If the platform refuses activation, the test stops here instead of reporting a stale list.
  ASSERT_TRUE(window->isActiveWindow());
  EXPECT_EQ(Shown(), (QStringList{"Глава"}));
}

// An existing "глава" does not count as a twin of "Глава", so the add succeeds silently.
TEST_F(RandomListWindowTest, NamesAreComparedExactly) {
  fixture.folder.WriteLines(ListFile("Пролог", "Ответ 1"), {"глава"});
  window->OpenFor(QStringLiteral("Ответ 1"));
  AddTreeItem(2);
  EXPECT_EQ(Shown(), (QStringList{"глава", "Глава"}));
  EXPECT_TRUE(messenger.boxes.empty());
}

// With an empty target, the add is refused with a message, and no file whose name ends in an empty
// target is made.
TEST_F(RandomListWindowTest, WithoutATargetNothingIsAdded) {
  window->OpenFor(QString());
  AddTreeItem(2);
  EXPECT_EQ(messenger.boxes, (std::vector<std::string>{"Объект не обнаружен!"}));
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Сказка/Кадры/Пролог/Рандом_.txt"));
}

TEST_F(RandomListWindowTest, RemovingTheLastLineLeavesAnEmptyFile) {
  fixture.folder.WriteLines(ListFile("Пролог", "Ответ 2"), {"Глава"});
  window->OpenFor(QStringLiteral("Ответ 2"));
  // Nothing selected: nothing changes, nothing is written.
  window->list().setCurrentRow(-1);
  window->RemoveSelectedLine();
  // No row is selected, so no undo step is pushed.
  EXPECT_EQ(workspace->undo_stack().count(), 0);
  window->list().setCurrentRow(0);
  window->RemoveSelectedLine();
  // Removing the only line leaves the file in place with zero bytes.
  EXPECT_EQ(fixture.folder.ReadBytes(ListFile("Пролог", "Ответ 2")), "");
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(RandomListWindowTest, RemovingWithNothingSelectedCreatesNoFile) {
  window->OpenFor(QStringLiteral("Диалог"));
  window->RemoveSelectedLine();
  EXPECT_FALSE(fs::exists(fixture.folder / ListFile("Пролог", "Диалог")));
}

// The window follows the workspace's selected frame: frame 2 reads the Глава folder and frame 0
// the Пролог one. Undoing the add selects frame 2 again, restores the file, and refreshes the
// rows.
TEST_F(RandomListWindowTest, FollowsTheSelectedFrameAndUndo) {
  fixture.folder.WriteLines(ListFile("Глава", "Ответ 1"), {"Пролог"});
  window->OpenFor(QStringLiteral("Ответ 1"));
  workspace->SelectFrame(2);
  EXPECT_EQ(Shown(), (QStringList{"Пролог"}));
  AddTreeItem(2);
  EXPECT_EQ(fixture.folder.ReadText(ListFile("Глава", "Ответ 1")), "Пролог\r\nГлава\r\n");
  workspace->SelectFrame(0);
  EXPECT_TRUE(Shown().isEmpty());
  workspace->undo_stack().undo();
  EXPECT_EQ(workspace->selected_frame(), 2);
  EXPECT_EQ(Shown(), (QStringList{"Пролог"}));
  EXPECT_EQ(fixture.folder.ReadText(ListFile("Глава", "Ответ 1")), "Пролог\r\n");
}

TEST_F(RandomListWindowTest, ObjectTargetsUseTheirOwnLists) {
  window->OpenFor(QStringLiteral("Изображение 0"));
  AddTreeItem(0);
  EXPECT_EQ(fixture.folder.ReadText(ListFile("Пролог", "Изображение 0")), "Пролог\r\n");
}

// The frame folder is removed after opening, so the write fails. rfind(..., 0) == 0 is a prefix
// check on the message. The row stays shown, but no undo step is recorded.
TEST_F(RandomListWindowTest, AFailedWriteIsToldAndTheWindowKeepsTheChange) {
  window->OpenFor(QStringLiteral("Ответ 1"));
  fs::remove_all(fixture.folder / "Игры/Сказка/Кадры/Пролог");
  AddTreeItem(2);
  ASSERT_EQ(messenger.boxes.size(), 1u);
  EXPECT_EQ(messenger.boxes[0].rfind("Cannot create file \"", 0), 0u) << messenger.boxes[0];
  EXPECT_EQ(Shown(), (QStringList{"Глава"}));
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

}  // namespace
}  // namespace editor
