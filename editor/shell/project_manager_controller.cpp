/*
 * Connects the project manager window to the workspace. The window's requests open, create, delete
 * or move projects in workspace_, and each successful change ends in Refresh, which redraws the
 * list with a chosen row selected. Refusals go to the messenger; confirmations and names are asked
 * through dialogs_ over the window. Workspace signals keep the window in step: it hides when any
 * project opens, and it is redrawn, keeping its selected row, when the list changes.
 */
#include "editor/shell/project_manager_controller.h"

#include <QAction>

#include "editor/session/workspace.h"
#include "editor/shell/editor_main_window.h"
#include "editor/shell/project_manager_window.h"
#include "editor/widgets/dialogs.h"
#include "editor/widgets/messenger.h"

namespace editor {

ProjectManagerController::ProjectManagerController(Workspace& workspace,
                                                   ProjectManagerWindow& window,
                                                   Messenger& messenger, Dialogs& dialogs,
                                                   QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      window_(window),
      messenger_(messenger),
      dialogs_(dialogs) {
  connect(&window_, &ProjectManagerWindow::openRequested, this,
          &ProjectManagerController::OpenProject);
  connect(&window_, &ProjectManagerWindow::createRequested, this,
          &ProjectManagerController::CreateProject);
  connect(&window_, &ProjectManagerWindow::deleteRequested, this,
          &ProjectManagerController::DeleteProject);
  connect(&window_, &ProjectManagerWindow::moveRequested, this,
          &ProjectManagerController::MoveProject);
  // Opening a project hides the manager, whoever opened it.
  connect(&workspace_, &Workspace::projectOpened, &window_, &QWidget::hide);
  // A list read again (after an import) is shown as it is.
  connect(&workspace_, &Workspace::projectListChanged, this,
          [this] { Refresh(window_.selected_row()); });
  // The first list has no row selected.
  Refresh(-1);
}

void ProjectManagerController::BindMenu(const MainMenuActions& menu) {
  // "Новый проект" shows the manager first, so the name question appears over it.
  connect(menu.new_project, &QAction::triggered, this, [this] {
    ShowManager();
    CreateProject();
  });
  connect(menu.open_project, &QAction::triggered, this, &ProjectManagerController::ShowManager);
  connect(menu.project_manager, &QAction::triggered, this, &ProjectManagerController::ShowManager);
}

void ProjectManagerController::ShowManager() {
  window_.Present();
}

void ProjectManagerController::OpenProject(int row) {
  const auto& names = workspace_.projects().names();
  // A row outside the list does nothing.
  if (row < 0 || row >= static_cast<int>(names.size())) {
    return;
  }
  const std::string name = names[static_cast<std::size_t>(row)];
  const QString question =
      QStringLiteral("Открыть проект: ") + QString::fromStdString(name) + QStringLiteral(" ?");
  if (!dialogs_.Confirm(&window_, question)) {
    return;
  }
  if (const gamedata::Status opened = workspace_.OpenProject(name); !opened.ok()) {
    messenger_.ShowMessage(opened.message());
    return;
  }
  // What opening completed of an interrupted change, and what it could not
  // read, in one message.
  const Project& project = workspace_.project();
  std::string told = project.opening_notice();
  if (const gamedata::Status& read = project.tree_reading(); !read.ok()) {
    // A newline separates the two parts only when both are present.
    told += (told.empty() ? "" : "\n") + read.message();
  }
  if (!told.empty()) {
    messenger_.ShowMessage(told);
  }
}

void ProjectManagerController::CreateProject() {
  const auto name =
      dialogs_.AskText(&window_, QStringLiteral("Добавление нового проекта"),
                       QStringLiteral("Введите имя:"), QStringLiteral("Новый проект"));
  if (!name) {
    return;
  }
  const gamedata::Status created = workspace_.CreateProject(name->toStdString());
  if (!created.ok()) {
    messenger_.ShowMessage(created.message());
    return;
  }
  // The new project is not opened; it is selected, ready to be.
  Refresh(workspace_.projects().size() - 1);
}

void ProjectManagerController::DeleteProject(int row) {
  if (!dialogs_.Confirm(&window_, QStringLiteral("Удалить проект?"))) {
    return;
  }
  // The row is passed on as it is; the workspace's status reports any refusal.
  const gamedata::Status deleted = workspace_.DeleteProject(row);
  if (!deleted.ok()) {
    messenger_.ShowMessage(deleted.message());
    return;
  }
  // After a delete, the first row is selected.
  Refresh(0);
}

void ProjectManagerController::MoveProject(int from, int to) {
  const int count = workspace_.projects().size();
  if (from < 0 || from >= count) {
    return;
  }
  workspace_.MoveProject(from, to);
  // The selection is kept within the list: with 5 projects, a move to 7 selects row 4.
  Refresh(std::min(to, count - 1));
}

void ProjectManagerController::Refresh(int row) {
  // Each redraw reads the list from the workspace again.
  window_.ShowProjects(workspace_.projects(), row);
}

}  // namespace editor
