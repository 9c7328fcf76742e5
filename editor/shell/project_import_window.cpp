/*
 * Builds the fixed-layout import window and turns its clicks into browseClicked, importClicked and
 * cancelClicked; the controller fills it through ShowInstallation, SetBusy, ShowProgress and
 * ShowDone. busy_, which only SetBusy changes, decides whether the single Import button imports or
 * cancels. Progress is shown in kProgressSteps steps that weigh bytes and files together.
 */
#include "editor/shell/project_import_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

// The bar counts thousandths of the copy.
constexpr int kProgressSteps = 1000;
// A file counts like this many bytes, so that a project of many small files
// moves the bar as well as one of a few large ones.
constexpr std::int64_t kBytesPerFile = 4096;

}  // namespace

ProjectImportWindow::ProjectImportWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TForm11"));
  setWindowTitle(QStringLiteral("Импорт проектов"));
  setFixedSize(kClientSize);
  setFont(stage::ClassicFont(11));

  auto* ask = new QLabel(QStringLiteral("Путь к программе другого конструктора:"), this);
  ask->setGeometry(8, 6, 337, 16);

  // Shows "/" until Browse fills it.
  path_ = new QLineEdit(QStringLiteral("/"), this);
  path_->setObjectName(QStringLiteral("pat"));
  path_->setGeometry(8, 24, 257, 22);
  // Only "Обзор" chooses the installation.
  path_->setReadOnly(true);
  ask->setBuddy(path_);

  browse_ =
      PlaceButton(this, QStringLiteral("Обзор"), QStringLiteral("Button1"), QRect(272, 23, 73, 24));
  connect(browse_, &QPushButton::clicked, this, &ProjectImportWindow::browseClicked);

  auto* choose = new QLabel(QStringLiteral("Выберите проект для импорта"), this);
  choose->setGeometry(8, 50, 337, 16);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List"));
  list_->setGeometry(8, 68, 337, 137);
  // A double-click imports like the button does; while busy the list is disabled, so a
  // double-click cannot start a second copy.
  connect(list_, &QListWidget::itemDoubleClicked, this, &ProjectImportWindow::importClicked);

  import_ = PlaceButton(this, QStringLiteral("Импорт"), QStringLiteral("Button2"),
                        QRect(8, 208, 337, 23));
  // While a copy runs the same button cancels it.
  connect(import_, &QPushButton::clicked, this, [this] {
    if (busy_) {
      emit cancelClicked();
    } else {
      emit importClicked();
    }
  });

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("P"));
  progress_->setGeometry(8, 234, 337, 17);
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(0);
  progress_->setTextVisible(false);
}

void ProjectImportWindow::ShowInstallation(const QString& chosen, const QStringList& projects) {
  path_->setText(chosen);
  list_->clear();
  list_->addItems(projects);
}

QString ProjectImportWindow::selected_project() const {
  const QListWidgetItem* item = list_->currentItem();
  // The current item can be unselected, so both checks are needed before it counts as chosen.
  return item != nullptr && item->isSelected() ? item->text() : QString();
}

void ProjectImportWindow::SetBusy(bool busy) {
  busy_ = busy;
  browse_->setEnabled(!busy);
  import_->setText(busy ? QStringLiteral("Отменить импорт") : QStringLiteral("Импорт"));
  list_->setEnabled(!busy);
  // The text, set by ShowProgress as "Файлов: n из m", shows only during a copy.
  progress_->setTextVisible(busy);
  if (busy) {
    progress_->setValue(0);
  }
}

void ProjectImportWindow::ShowProgress(const ImportProgress& progress) {
  // Three files of 1000 bytes give 3000 + 3 × 4096 = 15288; one done gives 1000 + 4096 = 5096, and
  // 5096 × 1000 / 15288 = 333 steps.
  const std::int64_t total = progress.bytes_total + progress.files_total * kBytesPerFile;
  const std::int64_t done = progress.bytes_done + progress.files_done * kBytesPerFile;
  // With nothing to copy, the bar stays where it is.
  progress_->setValue(total > 0 ? static_cast<int>(done * kProgressSteps / total)
                                : progress_->value());
  progress_->setFormat(
      QStringLiteral("Файлов: %1 из %2").arg(progress.files_done).arg(progress.files_total));
}

void ProjectImportWindow::ShowDone(bool succeeded) {
  progress_->setValue(succeeded ? kProgressSteps : 0);
}

}  // namespace editor
