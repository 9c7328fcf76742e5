/*
 * Drives the whole editor on a temporary installation that holds the project "Сказка" and checks
 * how the project's windows follow the workspace: the actions panel's points caption, the
 * variables manager, the random-list window and the story check window. Each test opens the
 * project through the workspace, then clicks buttons or triggers the menu's check action and reads
 * the widgets back. Closing the project or opening another one is expected to hide these windows.
 * The story-check tests also rewrite a frame's dialog file between checks, so the findings list
 * must follow the files on disk.
 */
#include "editor/shell/story_check_window.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "editor/content/actions_panel.h"
#include "editor/content/random_list_window.h"
#include "editor/content/variables_manager_window.h"
#include "editor/session/workspace.h"
#include "editor/shell/editor_application.h"
#include "editor/shell/editor_main_window.h"
#include "editor/widgets/frame_action_picker.h"
#include "tests/editor/support/installation_fixture.h"

namespace editor {
namespace {

using editor_testing::InstallationFixture;

// Drops every play and stop command, so the editor can issue its sound calls with no device.
class SilentAudio : public gamedata::AudioSink {
 public:
  void Play(int, const std::filesystem::path&, bool) override {}
  void Stop(int) override {}
};

class EditorWindowsTest : public testing::Test {
 protected:
  EditorWindowsTest() {
    fixture.AddProject("Сказка", {"Пролог", "\tВстреча", "Глава"});
    // The settings name the points caption "Золото:", which ThePointsGroupTakesTheProjectsCaption
    // expects once the project is open.
    fixture.folder.WriteText("Игры/Сказка/Настройки.ini", "[вывод]\r\nочкитекст=Золото:\r\n");
    // Answer 1 of "Пролог" leads nowhere; "Глава" is reached by nothing.
    fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/диалог.ini", "[диалог]\r\nответ1=Куда?\r\n");
    // With the dialog written above, this leaves exactly the two findings the story-check tests
    // count: one for "Пролог" and one for "Глава".
    fixture.folder.WriteText("Игры/Сказка/Кадры/Встреча/диалог.ini", "[действия]\r\nдиалог=0\r\n");
    // The files are all written before the workspace and the application are built on them.
    workspace = std::make_unique<Workspace>(fixture.installation());
    application = std::make_unique<EditorApplication>(*workspace, audio);
  }
  InstallationFixture fixture;
  SilentAudio audio;
  // Declared before the application, which is given *workspace, so members are destroyed in
  // reverse order and the application goes first.
  std::unique_ptr<Workspace> workspace;
  std::unique_ptr<EditorApplication> application;
};

TEST_F(EditorWindowsTest, ThePointsGroupTakesTheProjectsCaption) {
  ActionsPanel& panel = application->main_window().actions_panel();
  EXPECT_EQ(panel.points_group().title(), QStringLiteral("Очки"));
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  EXPECT_EQ(panel.points_group().title(), QStringLiteral("Золото:"));
  // `LoadFrame` filled the panel for the first frame.
  EXPECT_EQ(panel.picker(0).combo()->count(), 3);
  // Closing the project brings back the default caption.
  workspace->CloseProject();
  EXPECT_EQ(panel.points_group().title(), QStringLiteral("Очки"));
}

TEST_F(EditorWindowsTest, EveryVariablesButtonOpensTheManager) {
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  for (const PanelId id : kPanelOrder) {
    // Hidden first, so each panel's own button is what makes it visible again.
    application->variables_manager().hide();
    application->main_window().panel(id).variables_button()->click();
    EXPECT_TRUE(application->variables_manager().isVisible());
  }
  // Closing the project hides the manager as well.
  workspace->CloseProject();
  EXPECT_FALSE(application->variables_manager().isVisible());
}

TEST_F(EditorWindowsTest, OpeningAnotherProjectPutsTheProjectsWindowsAway) {
  // Added after the workspace was built, yet OpenProject below still finds it.
  fixture.AddProject("Другая", {"Начало"});
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  application->main_window().actions_panel().variables_button()->click();
  application->main_window().actions_panel().random_button(0).click();
  // The check action opens the story check window once a project is open.
  application->main_window().menu().check_game->trigger();
  EXPECT_TRUE(workspace->OpenProject("Другая").ok());
  EXPECT_FALSE(application->variables_manager().isVisible());
  EXPECT_FALSE(application->random_list().isVisible());
  EXPECT_FALSE(application->story_check().isVisible());
}

TEST_F(EditorWindowsTest, TheRandomListButtonOpensTheWindow) {
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  // The button at index 4 targets "Диалог".
  application->main_window().actions_panel().random_button(4).click();
  EXPECT_TRUE(application->random_list().isVisible());
  EXPECT_EQ(application->random_list().target(), QStringLiteral("Диалог"));
}

TEST_F(EditorWindowsTest, TheStoryCheckListsFindingsAndADoubleClickSelectsTheFrame) {
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  application->main_window().menu().check_game->trigger();
  StoryCheckWindow& window = application->story_check();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Проверка игры"));
  // ASSERT stops the test here, so item(0) and item(1) below are never null.
  ASSERT_EQ(window.findings_list().count(), 2);
  EXPECT_EQ(window.findings_list().item(0)->text(),
            QStringLiteral("Пролог: ответ 1 «Куда?» не ведёт ни к одному кадру: нет ни кадра, ни "
                           "списка рандома"));
  // Only the prefix is compared: "Глава: " is five letters, a colon and a space, seven characters.
  EXPECT_EQ(window.findings_list().item(1)->text().left(7), QStringLiteral("Глава: "));
  EXPECT_EQ(window.summary().text(), QStringLiteral("Найдено: 2"));
  // Row 1 is the finding for "Глава", the third frame line, so frame index 2 is selected.
  window.SelectFrameOf(1);
  EXPECT_EQ(workspace->selected_frame(), 2);
  // Emitting the signal directly runs the same handler a real double click would; row 0 belongs to
  // "Пролог", index 0.
  emit window.findings_list().itemDoubleClicked(window.findings_list().item(0));
  EXPECT_EQ(workspace->selected_frame(), 0);

  // Mended, checked again: nothing left.
  fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/диалог.ini",
                           "[диалог]\r\nответ1=Куда?\r\n[действия]\r\nответ1=2\r\n");
  // RunCheck reads the frame files again, so the rewritten dialog clears the list and changes the
  // summary.
  window.RunCheck();
  EXPECT_EQ(window.findings_list().count(), 0);
  EXPECT_EQ(window.summary().text(),
            QStringLiteral("Ничего не найдено: все пути игры ведут к кадрам."));
}

TEST_F(EditorWindowsTest, TheStoryCheckChecksAgainAndGoesWithTheProject) {
  EXPECT_TRUE(workspace->OpenProject("Сказка").ok());
  StoryCheckWindow& window = application->story_check();
  window.RunCheck();
  ASSERT_EQ(window.findings().size(), 2u);
  fixture.folder.WriteText("Игры/Сказка/Кадры/Пролог/диалог.ini", "");
  // Found by object name; a null result here would crash the test, so the button must keep that
  // name.
  window.findChild<QPushButton*>(QStringLiteral("StoryCheckAgain"))->click();
  EXPECT_EQ(window.findings().size(), 1u);
  // A row past the findings selects nothing.
  workspace->SelectFrame(1);
  window.SelectFrameOf(1);
  EXPECT_EQ(workspace->selected_frame(), 1);
  workspace->CloseProject();
  // Closing the project hides the window too.
  EXPECT_FALSE(window.isVisible());
}

TEST_F(EditorWindowsTest, TheStoryCheckNeedsAProject) {
  // With no project open, the action leaves the window hidden.
  application->main_window().menu().check_game->trigger();
  EXPECT_FALSE(application->story_check().isVisible());
}

}  // namespace
}  // namespace editor
