#pragma once

#include <QStringList>
#include <QWidget>

#include "editor/import/project_import.h"

class QListWidget;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace editor {

// `TForm11`, "Импорт проектов": where the other installation is (`pat`,
// "Обзор"), its projects (`List`), "Импорт" and the progress bar `P`.
class ProjectImportWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{353, 253};

  explicit ProjectImportWindow(QWidget* parent = nullptr);

  // The chosen program or folder and the projects it lists.
  void ShowInstallation(const QString& chosen, const QStringList& projects);
  // The selected project, or empty.
  QString selected_project() const;
  // While a copy runs, nothing else can be asked for, and "Импорт" becomes
  // "Отменить импорт".
  void SetBusy(bool busy);
  void ShowProgress(const ImportProgress& progress);
  void ShowDone(bool succeeded);

  QLineEdit& path_field() { return *path_; }
  QPushButton& browse_button() { return *browse_; }
  QListWidget& list() { return *list_; }
  QPushButton& import_button() { return *import_; }
  QProgressBar& progress_bar() { return *progress_; }

 signals:
  void browseClicked();
  void importClicked();
  void cancelClicked();

 private:
  QLineEdit* path_ = nullptr;
  QPushButton* browse_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* import_ = nullptr;
  QProgressBar* progress_ = nullptr;
  bool busy_ = false;
};

}  // namespace editor
