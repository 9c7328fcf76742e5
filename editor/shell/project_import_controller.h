#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "editor/import/project_import.h"
#include "editor/import/project_import_job.h"

class QAction;
class QWidget;

namespace editor {

class Dialogs;
class ProjectImportWindow;
class Workspace;

// `ImportProject` with its window: "Обзор" reads the other installation's
// list, "Импорт" asks for a free name, copies the project off the window's
// thread and, when the copy is complete, lists it here.
class ProjectImportController : public QObject {
  Q_OBJECT

 public:
  // Asks where the other installation is: its editor program or its folder;
  // empty when the author cancels.
  using InstallationChooser = std::function<QString(QWidget* parent)>;

  ProjectImportController(Workspace& workspace, ProjectImportWindow& window, Dialogs& dialogs,
                          QAction& menu_item, QWidget& main_window, QObject* parent = nullptr);

  void SetInstallationChooser(InstallationChooser chooser) { choose_ = std::move(chooser); }
  const std::filesystem::path& other_editor_dir() const { return other_dir_; }
  ProjectImportJob& job() { return job_; }

 private:
  void Browse();
  void Import();
  void Finished(const ImportResult& result, const std::string& new_name);
  // "Измените имя": another name for one that is taken here.
  std::optional<std::string> AskNewName(const std::string& proposal, const std::string& problem);
  void Inform(const std::string& text);

  Workspace& workspace_;
  ProjectImportWindow& window_;
  Dialogs& dialogs_;
  QWidget& main_window_;
  InstallationChooser choose_;
  std::filesystem::path other_dir_;  // `OtherEditorDir`; empty until "Обзор"
  ProjectImportJob job_;
};

}  // namespace editor
