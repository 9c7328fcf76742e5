/*
 * Checks the project import window's layout and then, with ProjectImportController, imports from a
 * second temporary installation into an empty one. The installation chooser is swapped for a
 * lambda returning `chosen`, so Browse fills the list without a file dialog. Select picks an
 * entry, and ImportAndWait clicks the import button and waits on the job's finished signal.
 * Scripted dialogs answer the rename prompt and record message boxes, which the tests read as the
 * report of each outcome.
 */
#include "editor/shell/project_import_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "editor/model/project_list.h"
#include "editor/session/workspace.h"
#include "editor/shell/project_import_controller.h"
#include "tests/editor/support/installation_fixture.h"
#include "tests/editor/support/recording_audio_sink.h"
#include "tests/editor/support/scripted_dialogs.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using editor_testing::InstallationFixture;
using editor_testing::ScriptedDialogs;

TEST(ProjectImportWindowLayout, FromTopToBottom) {
  ProjectImportWindow window;
  EXPECT_EQ(window.objectName(), "TForm11");
  EXPECT_EQ(window.windowTitle(), "Импорт проектов");
  EXPECT_EQ(window.size(), QSize(353, 253));
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  // The window's parts are found by object name; the ASSERT stops the test before any null is
  // used.
  QLineEdit* path = window.findChild<QLineEdit*>("pat");
  QListWidget* list = window.findChild<QListWidget*>("List");
  QProgressBar* progress = window.findChild<QProgressBar*>("P");
  ASSERT_TRUE(path && list && progress);
  EXPECT_EQ(list->size(), QSize(337, 137));
  EXPECT_EQ(progress->size(), QSize(337, 17));
  EXPECT_EQ(window.browse_button().text(), "Обзор");
  EXPECT_EQ(window.import_button().text(), "Импорт");
  // The checks below fix the order on screen: browse button right of the path field, then the
  // list, the import button and the progress bar, which ends inside the 253-pixel window.
  EXPECT_GT(window.browse_button().x(), path->geometry().right());
  EXPECT_LT(path->y(), list->y());
  EXPECT_LT(list->geometry().bottom(), window.import_button().y());
  EXPECT_LT(window.import_button().geometry().bottom(), progress->y());
  EXPECT_LE(progress->geometry().bottom(), 253);
  QStringList labels;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    labels << label->text();
  }
  EXPECT_TRUE(labels.contains("Выберите проект для импорта"));
  // The path field is read-only, so only browsing can fill it.
  EXPECT_TRUE(path->isReadOnly());
  EXPECT_EQ(progress->value(), 0);
}

// The window and its controller between this installation and another one.
class ProjectImportWindowTest : public testing::Test {
 protected:
  // Members are built in declaration order: both installations, then the workspace on ours, then
  // everything the controller is handed references to, and the controller last.
  ProjectImportWindowTest()
      : workspace(ours.installation()),
        controller(workspace, window, dialogs, menu_item, main_window) {
    other.AddProject("Сказка", {"Пролог", "\tЛес"});
    other.AddProject("Быль", {"Начало"});
    // The chooser ignores its parent widget and returns whatever Browse stored last.
    controller.SetInstallationChooser([this](QWidget*) { return chosen; });
  }
  void Browse(const fs::path& where) {
    chosen = QString::fromStdString(where.string());
    window.browse_button().click();
  }
  void Select(const QString& name) {
    const auto items = window.list().findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    window.list().setCurrentItem(items.front());
  }
  // Imports the selected project and waits for the copy to end.
  bool ImportAndWait() {
    // The spy exists before the click, so a job that finishes at once is still counted. The result
    // is true once finished has fired, and false after a 10 s timeout or when no job started.
    QSignalSpy finished(&controller.job(), &ProjectImportJob::finished);
    window.import_button().click();
    return controller.job().running() ? finished.wait(10000) : finished.count() > 0;
  }

  InstallationFixture ours;
  InstallationFixture other;
  Workspace workspace;
  ProjectImportWindow window;
  ScriptedDialogs dialogs;
  QAction menu_item;
  QWidget main_window;
  ProjectImportController controller;
  QString chosen;
};

TEST_F(ProjectImportWindowTest, BrowseListsTheOtherProjectsByProgramOrFolder) {
  other.folder.WriteBytes("editor", "program");
  // Choosing a program file inside the other installation resolves to that installation's folder.
  Browse(other.folder / "editor");
  EXPECT_EQ(window.path_field().text().toStdString(), (other.folder / "editor").string());
  EXPECT_EQ(window.list().count(), 2);
  EXPECT_EQ(window.list().item(0)->text(), "Сказка");
  EXPECT_EQ(controller.other_editor_dir(), other.folder.path());
  Browse(other.folder.path());
  EXPECT_EQ(window.list().count(), 2);
  // A folder without a project list keeps what was shown.
  Browse(other.folder / "Игры");
  EXPECT_EQ(window.list().count(), 2);
  EXPECT_EQ(controller.other_editor_dir(), other.folder.path());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_NE(dialogs.boxes[0].toStdString().find("Проекты.txt"), std::string::npos);
}

TEST_F(ProjectImportWindowTest, ImportCopiesListsAndRefreshesTheProjectManager) {
  Browse(other.folder.path());
  Select("Сказка");
  // The workspace must announce its changed project list exactly once.
  QSignalSpy list_changed(&workspace, &Workspace::projectListChanged);
  ASSERT_TRUE(ImportAndWait());
  EXPECT_TRUE(fs::exists(ours.folder / "Игры/Сказка/Кадры/Лес/диалог.ini"));
  EXPECT_EQ(workspace.projects().names(), (std::vector<std::string>{"Сказка"}));
  EXPECT_EQ(ProjectList::Load(ours.folder / "Проекты.txt").names(), workspace.projects().names());
  EXPECT_EQ(list_changed.count(), 1);
  EXPECT_EQ(dialogs.boxes, (QStringList{"Проект удачно импортирован!"}));
  // On success the progress bar is full, the button is enabled again, and no rename prompt
  // appeared because the name was free.
  EXPECT_EQ(window.progress_bar().value(), window.progress_bar().maximum());
  EXPECT_TRUE(window.import_button().isEnabled());
  EXPECT_TRUE(dialogs.prompts.empty());
}

TEST_F(ProjectImportWindowTest, TheSameButtonCancelsARunningImportWithoutATrace) {
  // A 24 MiB file (24 << 20 bytes) keeps the copy running long enough for the second click to hit
  // a running job.
  other.folder.WriteBytes("Игры/Сказка/звуки/фон.mp3", std::string(24 << 20, 'x'));
  Browse(other.folder.path());
  Select("Сказка");
  const auto games = [this] {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(ours.folder / "Игры")) {
      names.push_back(entry.path().filename());
    }
    return names;
  };
  const std::vector<fs::path> before = games();
  QSignalSpy finished(&controller.job(), &ProjectImportJob::finished);
  window.import_button().click();
  ASSERT_TRUE(controller.job().running());
  EXPECT_EQ(window.import_button().text(), QStringLiteral("Отменить импорт"));
  EXPECT_TRUE(window.import_button().isEnabled());
  // The second click on the same button cancels.
  window.import_button().click();
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_TRUE(workspace.projects().names().empty());
  // After cancelling, the games folder lists the same entries as before, so no partly copied
  // project remains.
  EXPECT_EQ(games(), before);
  EXPECT_EQ(window.import_button().text(), QStringLiteral("Импорт"));
  ASSERT_EQ(dialogs.boxes.size(), 1);
  EXPECT_EQ(dialogs.boxes[0], QStringLiteral("Импорт отменён."));
}

TEST_F(ProjectImportWindowTest, WhatWasLeftOutIsPartOfTheOneResult) {
  // The list names a frame that has no folder. The import still succeeds, and the skipped frame is
  // named in the same single box.
  other.folder.WriteLines("Игры/Сказка/Кадры.txt", {"Пролог", "Без папки"});
  Browse(other.folder.path());
  Select("Сказка");
  ASSERT_TRUE(ImportAndWait());
  ASSERT_EQ(dialogs.boxes.size(), 1);
  EXPECT_TRUE(dialogs.boxes[0].startsWith(QStringLiteral("Проект удачно импортирован!")));
  EXPECT_TRUE(dialogs.boxes[0].contains(QStringLiteral("Не перенесено:")));
  EXPECT_TRUE(dialogs.boxes[0].contains(QStringLiteral("«Без папки»")));
}

TEST_F(ProjectImportWindowTest, ATakenNameAsksForANewOneAndCancellingCancels) {
  ProjectList list;
  // A project of the same name already exists here, so the import asks for another name and
  // proposes the first free one with a numeric suffix.
  ASSERT_TRUE(CreateProject(ours.installation(), list, "Сказка").ok());
  workspace.ReloadProjects();
  Browse(other.folder.path());
  Select("Сказка");
  window.import_button().click();  // the prompt is cancelled
  EXPECT_FALSE(controller.job().running());
  EXPECT_EQ(dialogs.prompts, (QStringList{"Измените имя|Новое имя:|Сказка_1"}));
  EXPECT_EQ(workspace.projects().size(), 1);

  // The taken name is answered first and asked again. The suffixed name is then accepted, making
  // three prompts in all with the earlier cancelled one.
  dialogs.texts = {QStringLiteral("Сказка"), QStringLiteral("Сказка_1")};
  ASSERT_TRUE(ImportAndWait());
  EXPECT_EQ(dialogs.prompts.size(), 3);
  EXPECT_EQ(dialogs.prompts.back(), "Измените имя|Новое имя:|Сказка_1");
  EXPECT_EQ(workspace.projects().names(), (std::vector<std::string>{"Сказка", "Сказка_1"}));
  EXPECT_TRUE(fs::exists(ours.folder / "Игры/Сказка_1/Кадры/Пролог/диалог.ini"));
}

TEST_F(ProjectImportWindowTest, NothingSelectedOrNothingBrowsedDoesNothing) {
  // Import with nothing browsed, and then with nothing selected, starts no job and shows nothing.
  window.import_button().click();
  Browse(other.folder.path());
  window.import_button().click();
  EXPECT_FALSE(controller.job().running());
  EXPECT_TRUE(dialogs.prompts.empty());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(workspace.projects().size(), 0);
}

TEST_F(ProjectImportWindowTest, AFailureIsReportedAndChangesNothing) {
  Browse(other.folder.path());
  Select("Быль");
  fs::remove(other.folder / "Игры/Быль/Кадры.txt");
  // A failed import still ends the job, so ImportAndWait returns true. The failure is told in a
  // box naming the missing list, no project or folder is added, and the progress bar stays at 0.
  ASSERT_TRUE(ImportAndWait());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_NE(dialogs.boxes[0].toStdString().find("Кадры.txt"), std::string::npos);
  EXPECT_EQ(workspace.projects().size(), 0);
  EXPECT_FALSE(fs::exists(ours.folder / "Игры/Быль"));
  EXPECT_EQ(window.progress_bar().value(), 0);
}

TEST_F(ProjectImportWindowTest, HostileListLinesAreNamedAndNotListed) {
  // Lines leaving the games folder are refused: they are named in one box, and only the valid
  // project is listed.
  other.folder.WriteLines("Проекты.txt", {"Сказка", "..", "/etc"});
  Browse(other.folder.path());
  EXPECT_EQ(window.list().count(), 1);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_NE(dialogs.boxes[0].toStdString().find("«..»"), std::string::npos);
  EXPECT_NE(dialogs.boxes[0].toStdString().find("«/etc»"), std::string::npos);
}

TEST_F(ProjectImportWindowTest, TheMenuItemShowsTheWindowInFront) {
  menu_item.trigger();
  EXPECT_TRUE(window.isVisible());
  // Triggering again while the window is open keeps it shown.
  menu_item.trigger();
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace editor
