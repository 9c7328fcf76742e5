#pragma once

#include <QWidget>

#include "editor/build/game_build.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace editor {

// `TForm6`, the BuildExeWindow "Создание EXE": asks where the game is to be
// built and shows how far the build has come. It reports what the author
// asks for; the build itself runs elsewhere.
class BuildExeWindow : public QWidget {
  Q_OBJECT

 public:
  explicit BuildExeWindow(QWidget* parent = nullptr);

  // The window as it opens: the explanation and the proposed target.
  void ShowIntro(const QString& proposed_target);
  // The window while a build runs, and its progress.
  void ShowBuilding();
  void ShowProgress(const BuildProgress& progress);
  bool building() const { return building_; }
  QString target_text() const;
  // "для браузера" chosen instead of "для компьютера".
  bool for_browser() const;

 signals:
  // "Создать" with the target as typed.
  void buildRequested(const QString& target);
  // "Отменить", or the close box, while a build runs.
  void cancelRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* info_ = nullptr;  // `Label2`
  QLabel* path_label_ = nullptr;
  QLineEdit* target_ = nullptr;  // `Edit1`
  QRadioButton* for_desktop_ = nullptr;
  QRadioButton* for_browser_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* button_ = nullptr;
  bool building_ = false;
};

}  // namespace editor
