/*
 * Drives the import window. Browse asks the chooser for an installation, lists its importable
 * projects and keeps their folder in other_dir_; Import finds a free name and starts job_;
 * Finished adds the copied project to the workspace and reports. The window's cancel goes straight
 * to the job, and the job's progress straight to the window. Import does nothing before a
 * successful Browse, and nothing while job_ runs. choose_ starts as ChooseInstallation and
 * SetInstallationChooser can replace it.
 */
#include "editor/shell/project_import_controller.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

#include "editor/model/messages.h"
#include "editor/session/workspace.h"
#include "editor/shell/project_import_window.h"
#include "editor/shell/tool_window.h"
#include "editor/widgets/dialogs.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// Lets the author pick the other editor's program or, with nothing picked,
// take the folder that is open: the one holding "Проекты.txt".
class InstallationDialog : public QFileDialog {
 public:
  explicit InstallationDialog(QWidget* parent)
      : QFileDialog(parent, QStringLiteral("Где другой конструктор")) {
    // Qt's own dialog is used; the accept below overrides its handling of the open button.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters({QStringLiteral("Конструктор (editor *.exe)"), QStringLiteral("Все файлы (*)")});
  }
  QString chosen_folder;

 protected:
  void accept() override {
    const QStringList files = selectedFiles();
    // With nothing selected, the folder the dialog shows is taken.
    const QFileInfo picked(files.isEmpty() ? directory().absolutePath() : files.first());
    // A folder that holds Проекты.txt ends the dialog at once and is kept in chosen_folder;
    // anything else goes through the usual file-dialog handling.
    if (picked.isDir() && QFileInfo::exists(picked.absoluteFilePath() + "/Проекты.txt")) {
      chosen_folder = picked.absoluteFilePath();
      done(QDialog::Accepted);
      return;
    }
    QFileDialog::accept();
  }
};

QString ChooseInstallation(QWidget* parent) {
  InstallationDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) {
    return QString();
  }
  // A folder accepted by the check above comes first; otherwise the selected file, or empty.
  if (!dialog.chosen_folder.isEmpty()) {
    return dialog.chosen_folder;
  }
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

}  // namespace

ProjectImportController::ProjectImportController(Workspace& workspace, ProjectImportWindow& window,
                                                 Dialogs& dialogs, QAction& menu_item,
                                                 QWidget& main_window, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      window_(window),
      dialogs_(dialogs),
      main_window_(main_window),
      choose_(&ChooseInstallation) {
  // The menu item shows the window again over the main window.
  connect(&menu_item, &QAction::triggered, this, [this] { ShowAgainOver(window_, main_window_); });
  connect(&window_, &ProjectImportWindow::browseClicked, this, &ProjectImportController::Browse);
  connect(&window_, &ProjectImportWindow::importClicked, this, &ProjectImportController::Import);
  // Cancel reaches the job directly, not through this controller.
  connect(&window_, &ProjectImportWindow::cancelClicked, &job_, &ProjectImportJob::Cancel);
  connect(&job_, &ProjectImportJob::progressed, &window_, &ProjectImportWindow::ShowProgress);
  connect(&job_, &ProjectImportJob::finished, this, &ProjectImportController::Finished);
}

std::optional<std::string> ProjectImportController::AskNewName(const std::string& proposal,
                                                               const std::string& problem) {
  if (!problem.empty()) {
    // The problem is told in its own box before the name is asked.
    Inform(problem);
  }
  const auto answer =
      dialogs_.AskText(&window_, QStringLiteral("Измените имя"), QStringLiteral("Новое имя:"),
                       QString::fromStdString(proposal));
  // Cancelling the question gives nullopt.
  return answer ? std::optional<std::string>(answer->toStdString()) : std::nullopt;
}

void ProjectImportController::Inform(const std::string& text) {
  dialogs_.Inform(&window_, QString::fromStdString(text));
}

void ProjectImportController::Browse() {
  const QString chosen = choose_(&window_);
  if (chosen.isEmpty()) {
    return;
  }
  // OtherEditorDir turns the chosen program or folder into the folder whose project list is read.
  const std::filesystem::path dir = OtherEditorDir(stage::ToPath(chosen));
  const ImportableProjects projects = ListImportableProjects(dir);
  if (!projects.status.ok()) {
    // The list and the installation it came from stay as they were.
    Inform(projects.status.message());
    return;
  }
  // other_dir_ changes only after a successful listing, so a failed Browse leaves Import working
  // with the installation listed before.
  other_dir_ = dir;
  QStringList names;
  for (const std::string& name : projects.names) {
    names << QString::fromStdString(name);
  }
  window_.ShowInstallation(chosen, names);
  // Skipped entries are told after the list is shown, one per line in a single box.
  if (!projects.skipped.empty()) {
    std::string text;
    for (const std::string& skipped : projects.skipped) {
      text += skipped + "\n";
    }
    Inform(text);
  }
}

void ProjectImportController::Import() {
  const std::string name = window_.selected_project().toStdString();
  if (name.empty() || other_dir_.empty() || job_.running()) {
    return;
  }
  // The name is checked against this workspace's projects and installation; AskNewName is called
  // for another name while one is taken, and nullopt here means the author gave up.
  const auto new_name =
      UniqueProjectName(name, workspace_.projects(), workspace_.installation(),
                        [this](const std::string& proposal, const std::string& problem) {
                          return AskNewName(proposal, problem);
                        });
  if (!new_name) {
    return;
  }
  // Busy first, so the button already cancels and nothing else can be chosen once the job has
  // started.
  window_.SetBusy(true);
  (void)job_.Start(workspace_.installation(), other_dir_, name, *new_name);
}

void ProjectImportController::Finished(const ImportResult& result, const std::string& new_name) {
  gamedata::Status status = result.status;
  if (status.ok()) {
    // The project manager shows it at once.
    status = workspace_.AddImportedProject(new_name);
  }
  // Busy ends on both paths.
  window_.SetBusy(false);
  // The bar is full on success and empty on failure.
  window_.ShowDone(status.ok());
  if (!status.ok()) {
    Inform(status.message());
    return;
  }
  // One result: the success and, in the same box, what did not come along.
  std::string text(messages::kProjectImported);
  // Notes are added under their own heading, one per line, after the success message.
  if (!result.notes.empty()) {
    text += "\n\nНе перенесено:";
    for (const std::string& note : result.notes) {
      text += "\n" + note;
    }
  }
  Inform(text);
}

}  // namespace editor
