/*
 * Tests Workspace: the installation's project list and its file, opening and closing a project,
 * frame selection, and the undo stack fed by FileEditCommand. The fixture builds project "Сказка"
 * with frames "Пролог", the child "Встреча" and "Глава", plus a Workspace over the installation.
 * EditMessage runs an undoable write of a frame's dialog message through Workspace::Run. Most
 * tests open the project first, because frame selection and commands need one.
 */
#include "editor/session/workspace.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "gamedata/ini_file.h"
#include "tests/editor/support/installation_fixture.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;

class WorkspaceTest : public testing::Test {
 protected:
  WorkspaceTest() {
    // Frame indexes are 0 "Пролог", 1 "Встреча" (indented under "Пролог" by the tab) and 2
    // "Глава".
    fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
    workspace = std::make_unique<Workspace>(fixture.installation());
  }
  // Writes a frame's dialog message through an undoable command.
  gamedata::Status EditMessage(const std::string& frame, const std::string& text,
                               ChangeScope scope = {}) {
    const fs::path dialog = fixture.folder / ("Игры/Сказка/Кадры/" + frame + "/диалог.ini");
    // The command is given the dialog path with its write, and Run records the command on the undo
    // stack when the write changes that file.
    return workspace->Run(std::make_unique<FileEditCommand>(
        QStringLiteral("message"), std::move(scope), std::vector<fs::path>{dialog},
        [dialog, text] { return gamedata::IniWriteString(dialog, "диалог", "диалог", text); }));
  }

  InstallationFixture fixture;
  std::unique_ptr<Workspace> workspace;
};

TEST_F(WorkspaceTest, OpeningReadsTheTreeAndSelectsNothing) {
  EXPECT_EQ(workspace->projects().names(), (std::vector<std::string>{"Сказка"}));
  QSignalSpy opened(workspace.get(), &Workspace::projectOpened);
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  EXPECT_EQ(opened.count(), 1);
  ASSERT_TRUE(workspace->has_project());
  EXPECT_EQ(workspace->state().open_project_name, "Сказка");
  EXPECT_EQ(workspace->project().tree().Lines(),
            (std::vector<std::string>{"Пролог", "\tВстреча", "Глава"}));
  EXPECT_EQ(workspace->selected_frame(), -1);
}

TEST_F(WorkspaceTest, SelectingAFrameSetsItsPathAndDescribesIt) {
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  workspace->SelectFrame(1);
  // The stored path joins with a backslash and stays flat under "Кадры", even though "Встреча" is
  // a child frame.
  EXPECT_EQ(workspace->state().selected_frame_path, "Кадры\\Встреча");
  const FrameDescription frame = workspace->DescribeSelectedFrame();
  EXPECT_EQ(frame.name, "Встреча");
  EXPECT_EQ(frame.record.message, "Встреча");
  EXPECT_EQ(frame.background.size(), QSize(800, 600));
  EXPECT_EQ(frame.dialog.size(), QSize(800, 121));
  EXPECT_EQ(frame.tree_lines.size(), 3u);
}

// An imported list may name a frame that can have no folder: the author is
// told that, not that no frame is selected.
TEST_F(WorkspaceTest, AFrameWhoseNameIsNoFolderSaysSoWhenEdited) {
  fixture.folder.WriteLines("Игры/Сказка/Кадры.txt", {"Пролог", "../../etc"});
  ASSERT_TRUE(workspace->OpenProject("Сказка").ok());
  // Before any selection the reason is the generic one; once frame 1 is selected, the reason
  // quotes the bad line.
  EXPECT_EQ(NoSelectedFrameReason(*workspace), "Кадр не выбран!");
  workspace->SelectFrame(1);
  EXPECT_FALSE(SelectedFrame(*workspace));
  const std::string reason = NoSelectedFrameReason(*workspace);
  EXPECT_NE(reason.find("«../../etc»"), std::string::npos) << reason;
  EXPECT_NE(reason.find("не может быть именем папки"), std::string::npos) << reason;
}

TEST_F(WorkspaceTest, AProjectWithoutItsFolderOrFrameListIsNotOpened) {
  // The frame list is removed first, then the whole project folder; each time the refusal names
  // the missing path.
  for (const std::string missing : {"Игры/Сказка/Кадры.txt", "Игры/Сказка"}) {
    SCOPED_TRACE(missing);
    fs::remove_all(fixture.folder / missing);
    const gamedata::Status opened = workspace->OpenProject("Сказка");
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.message().find(missing), std::string::npos) << opened.message();
    EXPECT_FALSE(workspace->has_project());
  }
}

TEST_F(WorkspaceTest, ANameThatIsNoFolderNameOpensNothing) {
  EXPECT_FALSE(workspace->OpenProject("../Сказка").ok());
  EXPECT_FALSE(workspace->has_project());
}

TEST_F(WorkspaceTest, UndoShowsTheFrameWhoseFilesCameBack) {
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  const std::string before = fixture.folder.ReadBytes("Игры/Сказка/Кадры/Глава/диалог.ini");
  ChangeScope scope;
  scope.frame = "Глава";
  // The edit is scoped to "Глава", so undoing it from frame 0 selects frame 2 and emits
  // frameSelected once.
  ASSERT_TRUE(EditMessage("Глава", "Ух", scope).ok());
  workspace->SelectFrame(0);
  QSignalSpy selected(workspace.get(), &Workspace::frameSelected);
  workspace->undo_stack().undo();
  EXPECT_EQ(fixture.folder.ReadBytes("Игры/Сказка/Кадры/Глава/диалог.ini"), before);
  EXPECT_EQ(workspace->selected_frame(), 2);
  EXPECT_EQ(selected.count(), 1);
}

TEST_F(WorkspaceTest, AnEditThatChangesNothingIsNotKept) {
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  const fs::path dialog = fixture.folder / "Игры/Сказка/Кадры/Глава/диалог.ini";
  const auto write_same = [dialog] {
    return gamedata::IniWriteString(dialog, "диалог", "диалог", "Глава");
  };
  // Writing the value already present leaves the bytes unchanged, so Run keeps no undo step.
  ASSERT_TRUE(
      workspace
          ->Run(std::make_unique<FileEditCommand>(QStringLiteral("same"), ChangeScope{},
                                                  std::vector<fs::path>{dialog}, write_same))
          .ok());
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(WorkspaceTest, ClosingForgetsProjectSelectionAndUndo) {
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  workspace->SelectFrame(0);
  ASSERT_TRUE(EditMessage("Пролог", "x").ok());
  workspace->CloseProject();
  EXPECT_FALSE(workspace->has_project());
  EXPECT_EQ(workspace->state().open_project_name, "");
  EXPECT_EQ(workspace->state().selected_frame_path, "");
  EXPECT_EQ(workspace->undo_stack().count(), 0);
}

TEST_F(WorkspaceTest, CreatingAndDeletingProjectsChangeTheListAndItsFile) {
  QSignalSpy changed(workspace.get(), &Workspace::projectListChanged);
  ASSERT_TRUE(workspace->CreateProject("Новая").ok());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(workspace->projects().names(), (std::vector<std::string>{"Сказка", "Новая"}));
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Сказка\r\nНовая\r\n");

  // A duplicate name is refused without a signal.
  EXPECT_FALSE(workspace->CreateProject("Новая").ok());
  EXPECT_EQ(changed.count(), 1);

  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  // Project 0 is open and -1 names none, so both deletions are refused. Deleting index 1 removes
  // its folder and rewrites "Проекты.txt".
  EXPECT_FALSE(workspace->DeleteProject(0).ok());
  EXPECT_FALSE(workspace->DeleteProject(-1).ok());
  EXPECT_EQ(changed.count(), 1);
  ASSERT_TRUE(workspace->DeleteProject(1).ok());
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(fs::exists(fixture.folder / "Игры/Новая"));
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Сказка\r\n");
}

TEST_F(WorkspaceTest, ReorderingWaitsForTheNextWrite) {
  ASSERT_TRUE(workspace->CreateProject("Вторая").ok());
  ASSERT_TRUE(workspace->CreateProject("Третья").ok());
  QSignalSpy changed(workspace.get(), &Workspace::projectListChanged);
  // The move reorders the list in memory and signals, but "Проекты.txt" keeps the old order until
  // the next write. The DeleteProject below writes the new order without its first entry:
  // "Третья", "Сказка".
  workspace->MoveProject(0, 2);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(workspace->projects().names(),
            (std::vector<std::string>{"Вторая", "Третья", "Сказка"}));
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Сказка\r\nВторая\r\nТретья\r\n");
  workspace->MoveProject(1, 1);  // onto itself: nothing
  workspace->MoveProject(5, 0);  // no such item: nothing
  EXPECT_EQ(changed.count(), 1);
  ASSERT_TRUE(workspace->DeleteProject(0).ok());
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Третья\r\nСказка\r\n");
}

TEST_F(WorkspaceTest, AMissingProjectListIsAnEmptyList) {
  fs::remove(fixture.folder / "Проекты.txt");
  // Without "Проекты.txt" the list is empty, and the first creation writes the file anew.
  Workspace fresh(fixture.installation());
  EXPECT_EQ(fresh.projects().size(), 0);
  ASSERT_TRUE(fresh.CreateProject("Первая").ok());
  EXPECT_EQ(fixture.folder.ReadText("Проекты.txt"), "Первая\r\n");
}

TEST_F(WorkspaceTest, OpeningAProjectClearsTheUndoOfTheOneBefore) {
  fixture.AddProject("Вторая", {"Кадр"});
  // The second project is added after the workspace was built, so the list must be read again
  // before it can be opened.
  workspace->ReloadProjects();
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  ASSERT_TRUE(EditMessage("Пролог", "x").ok());
  EXPECT_EQ(workspace->undo_stack().count(), 1);
  EXPECT_TRUE(workspace->OpenProject("Вторая").ok());
  EXPECT_EQ(workspace->undo_stack().count(), 0);
  EXPECT_EQ(workspace->project().tree().Lines(), (std::vector<std::string>{"Кадр"}));
}

}  // namespace
}  // namespace editor
