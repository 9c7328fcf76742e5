/*
 * Exercises the project manager window together with its controller on a temporary installation of
 * three projects. It drives the window through its buttons, the list's popup menu, synthetic mouse
 * events and direct signal emission. Scripted dialogs supply the answers to confirmation questions
 * and name prompts and record what was asked, while a recording messenger collects refusals. Most
 * checks compare the rows shown with the list file on disk and the game folders, so the window,
 * workspace and files are seen to stay in step.
 */
#include "editor/shell/project_manager_window.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/project_manager_controller.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using editor_testing::RecordingMessenger;
using editor_testing::ScriptedDialogs;

// Returns the item texts from top to bottom, so the whole list's contents and order compare in one
// expectation.
QStringList Rows(ProjectManagerWindow& window) {
  QStringList rows;
  for (int i = 0; i < window.list().count(); ++i) {
    rows << window.list().item(i)->text();
  }
  return rows;
}

class ProjectManagerTest : public testing::Test {
 protected:
  // The projects are added before the workspace is built so that it reads all three. The
  // controller comes last because it takes the workspace, window, messenger and dialogs by
  // reference. After construction the rows are already filled with no further call, as the layout
  // test checks.
  ProjectManagerTest() {
    fixture.AddProject("Первый", {"Пролог"});
    fixture.AddProject("Второй", {"Начало", "\tВстреча"});
    fixture.AddProject("Третий", {});
    workspace = std::make_unique<Workspace>(fixture.installation());
    controller = std::make_unique<ProjectManagerController>(*workspace, window, messenger, dialogs);
  }

  // Reads the list file back from disk, so tests can tell the shown order apart from what has
  // actually been written.
  std::vector<std::string> ListFile() const {
    return ProjectList::Load(fixture.folder / "Проекты.txt").names();
  }
  // Names every subfolder of the games folder, sorted because directory iteration order is
  // unspecified; the byte sort puts Второй before Первый before Третий.
  std::vector<std::string> Games() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fixture.folder / "Игры")) {
      if (entry.is_directory()) {
        names.push_back(entry.path().filename().string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  InstallationFixture fixture;
  std::unique_ptr<Workspace> workspace;
  // Declared before the controller, so the controller, built and destroyed in reverse member
  // order, is destroyed first.
  ProjectManagerWindow window;
  RecordingMessenger messenger;
  ScriptedDialogs dialogs;
  std::unique_ptr<ProjectManagerController> controller;
};

TEST_F(ProjectManagerTest, LaidOutAsAToolWindowWithItsListBarAndMenu) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Менеджер проектов"));
  EXPECT_EQ(window.size(), QSize(341, 453));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  // Masking isolates the window type, so this fails for any type other than a tool window; the
  // stays-on-top hint is checked on its own above.
  EXPECT_EQ((window.windowFlags() & Qt::WindowType_Mask), Qt::Tool);
  EXPECT_EQ(window.list().objectName(), QStringLiteral("List"));
  EXPECT_EQ(Rows(window), (QStringList{"Первый", "Второй", "Третий"}));
  EXPECT_EQ(window.selected_row(), -1);
  EXPECT_TRUE(window.list().font().bold());
  EXPECT_EQ(window.list().font().pixelSize(), 13);
  EXPECT_EQ(window.list().palette().color(QPalette::Text), QColor(0, 0, 128));
  EXPECT_EQ(window.list().palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(window.list().sizeHintForRow(0), 16);

  window.show();
  const QWidget* bar = window.findChild<QWidget*>(QStringLiteral("ButtonBar"));
  ASSERT_NE(bar, nullptr);
  // The bar is 33 pixels tall along the bottom edge, at y = 453 - 33 = 420, and the list fills the
  // 420 pixels above it.
  EXPECT_EQ(bar->geometry(), QRect(0, 453 - 33, 341, 33));
  EXPECT_EQ(window.list().geometry(), QRect(0, 0, 341, 453 - 33));
  EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(166, 202, 240));
  EXPECT_EQ(window.choose_button()->text(), QStringLiteral("Выбрать"));
  EXPECT_EQ(window.add_button()->text(), QStringLiteral("Добавить новый"));
  EXPECT_EQ(window.delete_button()->text(), QStringLiteral("Удалить"));
  EXPECT_LT(window.choose_button()->x(), window.add_button()->x());
  EXPECT_LT(window.add_button()->x(), window.delete_button()->x());
  // The popup's actions must come in this order, because later tests trigger actions()[0], [1] and
  // [2] by index.
  QStringList items;
  for (const QAction* action : window.list_menu()->actions()) {
    items << action->text();
  }
  EXPECT_EQ(items, (QStringList{"Выбрать", "Добавить", "Удалить"}));
}

TEST_F(ProjectManagerTest, OpensOnlyAfterConfirmation) {
  window.choose_button()->click();  // nothing selected: nothing asked
  EXPECT_TRUE(dialogs.questions.empty());

  // Present makes the window visible, so its visibility after each answer shows whether the open
  // went through.
  window.Present();
  window.SelectRow(1);
  // A refused confirmation must leave the workspace without a project and the window still shown.
  dialogs.answers = {false};
  window.choose_button()->click();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("Открыть проект: Второй ?"));
  EXPECT_FALSE(workspace->has_project());
  EXPECT_TRUE(window.isVisible());

  // The same question answered yes through the popup's first action opens the selected project and
  // hides the window.
  dialogs.answers = {true};
  window.list_menu()->actions()[0]->trigger();  // the popup's "Выбрать"
  ASSERT_TRUE(workspace->has_project());
  EXPECT_EQ(workspace->state().open_project_name, "Второй");
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ProjectManagerTest, DoubleClickOpensTheProjectUnderTheMouse) {
  window.Present();
  dialogs.answers = {true};
  QWidget* viewport = window.list().viewport();
  // Aims at the centre of the third row, so the project under the cursor is opened rather than any
  // earlier selection.
  const QPointF place = window.list().visualItemRect(window.list().item(2)).center();
  // The real click plus the hand-made double-click and release give the press, release,
  // double-click, release sequence of a true double click; the double-click event reports the left
  // button held, the release none.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, place.toPoint());
  for (const QEvent::Type type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, place, viewport->mapToGlobal(place), Qt::LeftButton,
                      type == QEvent::MouseButtonDblClick ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  EXPECT_EQ(workspace->state().open_project_name, "Третий");
}

TEST_F(ProjectManagerTest, CreatesFromTheNamePrompt) {
  dialogs.texts = {QStringLiteral("Сказка")};
  window.add_button()->click();
  // The scripted dialogs record each prompt as its title, label and default text joined by
  // vertical bars.
  EXPECT_EQ(dialogs.prompts, (QStringList{"Добавление нового проекта|Введите имя:|Новый проект"}));
  EXPECT_EQ(Rows(window), (QStringList{"Первый", "Второй", "Третий", "Сказка"}));
  // The new project is appended, selected, written to the list file, and its game folder receives
  // the launcher executable.
  EXPECT_EQ(window.selected_row(), 3);
  EXPECT_EQ(ListFile(), (std::vector<std::string>{"Первый", "Второй", "Третий", "Сказка"}));
  EXPECT_TRUE(fs::is_regular_file(fixture.folder / "Игры/Сказка/Запуск игры.exe"));
  EXPECT_FALSE(workspace->has_project());  // a new project is not opened
  EXPECT_TRUE(messenger.messages.empty());
}

TEST_F(ProjectManagerTest, CancellingThePromptCreatesNothing) {
  // nullopt stands for the user cancelling the name prompt.
  dialogs.texts = {std::nullopt};
  window.list_menu()->actions()[1]->trigger();  // the popup's "Добавить"
  EXPECT_EQ(dialogs.prompts.size(), 1);
  EXPECT_EQ(Rows(window), (QStringList{"Первый", "Второй", "Третий"}));
  EXPECT_EQ(Games(), (std::vector<std::string>{"Второй", "Первый", "Третий"}));
  EXPECT_TRUE(messenger.messages.empty());
}

TEST_F(ProjectManagerTest, RefusedNamesAreToldInTheMessageWindow) {
  // A duplicate name, an empty name and a name that climbs out of the games folder answer one
  // click each, in turn; each is refused with its own message in that same order.
  dialogs.texts = {QStringLiteral("Второй"), QString(), QStringLiteral("../Побег")};
  for (int i = 0; i < 3; ++i) {
    window.add_button()->click();
  }
  EXPECT_EQ(messenger.messages, (std::vector<std::string>{std::string(messages::kProjectExists),
                                                          std::string(messages::kNoProjectName),
                                                          std::string(messages::kBadProjectName)}));
  EXPECT_EQ(Rows(window), (QStringList{"Первый", "Второй", "Третий"}));
  // Nothing appears in the installation folder for the name that climbs out.
  EXPECT_FALSE(fs::exists(fixture.folder / "Побег"));
}

TEST_F(ProjectManagerTest, DeleteAsksFirstAndRefusesWithoutSelectionOrTheOpenProject) {
  // With nothing selected the confirmation is still asked first, and only after a yes is the
  // missing selection reported.
  dialogs.answers = {true};
  window.delete_button()->click();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("Удалить проект?"));
  EXPECT_EQ(messenger.messages,
            (std::vector<std::string>{std::string(messages::kChooseProjectToDelete)}));

  // The open project is refused deletion and its frame list file stays on disk.
  EXPECT_TRUE(workspace->OpenProject("Первый").ok());
  window.SelectRow(0);
  dialogs.answers = {true};
  window.delete_button()->click();
  EXPECT_EQ(messenger.messages.back(), messages::kProjectIsOpen);
  EXPECT_TRUE(fs::exists(fixture.folder / "Игры/Первый/Кадры.txt"));

  window.SelectRow(1);
  // Answering no leaves the folder and all three rows.
  dialogs.answers = {false};
  window.delete_button()->click();
  EXPECT_TRUE(fs::exists(fixture.folder / "Игры/Второй"));
  EXPECT_EQ(Rows(window).size(), 3);
}

TEST_F(ProjectManagerTest, DeletingRemovesFolderAndLineAndSelectsTheFirst) {
  // Deleting the middle row removes its row, its list-file line and its game folder, then selects
  // row 0.
  window.SelectRow(1);
  dialogs.answers = {true};
  window.list_menu()->actions()[2]->trigger();  // the popup's "Удалить"
  EXPECT_EQ(Rows(window), (QStringList{"Первый", "Третий"}));
  EXPECT_EQ(window.selected_row(), 0);
  EXPECT_EQ(ListFile(), (std::vector<std::string>{"Первый", "Третий"}));
  EXPECT_EQ(Games(), (std::vector<std::string>{"Первый", "Третий"}));
}

TEST_F(ProjectManagerTest, DraggingReordersTheListAndTheNextWriteKeepsTheOrder) {
  window.Present();
  ProjectListView& list = window.list();
  const QPoint first = list.visualItemRect(list.item(0)).center();
  const QPoint third = list.visualItemRect(list.item(2)).center();
  // A press on the first row and then a move over the third, with the left button reported as
  // held, starts the drag.
  QTest::mousePress(list.viewport(), Qt::LeftButton, {}, first);
  QMouseEvent move(QEvent::MouseMove, QPointF(third), list.viewport()->mapToGlobal(QPointF(third)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &move);
  EXPECT_TRUE(list.dragging());
  EXPECT_EQ(list.viewport()->cursor().shape(), Qt::DragMoveCursor);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, third);
  EXPECT_EQ(list.viewport()->cursor().shape(), Qt::ArrowCursor);
  // Dropping row 0 on row 2 moves Первый to the end and keeps it selected at its new row 2.
  EXPECT_EQ(Rows(window), (QStringList{"Второй", "Третий", "Первый"}));
  EXPECT_EQ(window.selected_row(), 2);
  // The drop itself writes nothing.
  EXPECT_EQ(ListFile(), (std::vector<std::string>{"Первый", "Второй", "Третий"}));

  // Below the last item: to the end, where the moved item stays selected.
  EXPECT_EQ(list.DropRow(QPoint(5, list.viewport()->height() - 2)), 3);
  // DropRow above returns the row count, 3, for a point below the last item. Moving row 0 to 3
  // from Второй, Третий, Первый sends Второй to the end and selects it at row 2, replacing the row
  // 1 selection.
  window.SelectRow(1);
  window.moveRequested(0, 3);
  EXPECT_EQ(Rows(window), (QStringList{"Третий", "Первый", "Второй"}));
  EXPECT_EQ(window.selected_row(), 2);
  // A drag from no item moves nothing.
  window.moveRequested(3, 0);
  EXPECT_EQ(Rows(window), (QStringList{"Третий", "Первый", "Второй"}));
  EXPECT_EQ(window.selected_row(), 2);

  // Adding a project rewrites the list file, which now follows the dragged order with the new name
  // last.
  dialogs.texts = {QStringLiteral("Новый")};
  window.add_button()->click();
  EXPECT_EQ(ListFile(), (std::vector<std::string>{"Третий", "Первый", "Второй", "Новый"}));
}

TEST_F(ProjectManagerTest, APressWithoutMovingOrOutsideTheItemsIsNoDrag) {
  window.Present();
  ProjectListView& list = window.list();
  QSignalSpy dropped(&list, &ProjectListView::itemDropped);
  const QPoint first = list.visualItemRect(list.item(0)).center();
  // A plain click selects the row but emits no drop.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first);
  EXPECT_EQ(dropped.count(), 0);
  EXPECT_EQ(window.selected_row(), 0);

  // Five pixels above the viewport's bottom lies below every row, so a press there starts no drag
  // even when the mouse then moves over an item.
  const QPoint empty(20, list.viewport()->height() - 5);
  QTest::mousePress(list.viewport(), Qt::LeftButton, {}, empty);
  QMouseEvent move(QEvent::MouseMove, QPointF(first), list.viewport()->mapToGlobal(QPointF(first)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &move);
  EXPECT_FALSE(list.dragging());
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, first);
  EXPECT_EQ(dropped.count(), 0);
}

TEST_F(ProjectManagerTest, RowsPastTheListSelectAndOpenNothing) {
  // A row beyond the three clears the selection to -1 instead of keeping row 1, and an open
  // request for row 3 asks nothing.
  window.SelectRow(1);
  window.SelectRow(7);
  EXPECT_EQ(window.selected_row(), -1);
  window.openRequested(3);
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_FALSE(workspace->has_project());
}

TEST_F(ProjectManagerTest, AnUnreadableFrameListOpensWhatWasReadAndSaysSo) {
  // The third line sits three levels below a top-level line and cannot be placed, so only the
  // first frame is loaded. The project still opens, and exactly one message reports the problem.
  fixture.folder.WriteLines("Игры/Первый/Кадры.txt", {"Пролог", "\t\t\tГлубоко", "Потом"});
  dialogs.answers = {true};
  window.openRequested(0);
  ASSERT_TRUE(workspace->has_project());
  EXPECT_EQ(workspace->project().tree().size(), 1);
  ASSERT_EQ(messenger.messages.size(), 1u);
}

TEST_F(ProjectManagerTest, MainMenuItemsShowTheManager) {
  gamedata::ColourResolver colours;
  EditorMainWindow main_window(EditorPreferences{}, colours);
  // Once bound, the open-project and manager items show the window, and the new-project item shows
  // it and runs the name prompt.
  controller->BindMenu(main_window.menu());
  main_window.menu().open_project->trigger();
  EXPECT_TRUE(window.isVisible());
  window.hide();
  main_window.menu().project_manager->trigger();
  EXPECT_TRUE(window.isVisible());
  window.hide();

  dialogs.texts = {QStringLiteral("Из меню")};
  main_window.menu().new_project->trigger();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(dialogs.prompts.size(), 1);
  // A project created from the menu gets its own меню subfolder like any other.
  EXPECT_TRUE(fs::is_directory(fixture.folder / "Игры/Из меню/меню"));
}

TEST_F(ProjectManagerTest, AListReadAgainIsShownAgain) {
  // Rewriting the list file and reloading updates the rows with no call on the window, dropping
  // the project no longer listed.
  fixture.folder.WriteLines("Проекты.txt", {"Третий", "Первый"});
  workspace->ReloadProjects();
  EXPECT_EQ(Rows(window), (QStringList{"Третий", "Первый"}));
}

}  // namespace
}  // namespace editor
