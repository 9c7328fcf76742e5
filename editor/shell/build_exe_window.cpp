/*
 * A fixed-size window with two states held in building_: the intro, with a path field and
 * "Создать", and the build, with a progress bar in the field's place and the same button reading
 * "Отменить". The button emits buildRequested or cancelRequested depending on that state, so
 * callers switch it with ShowIntro and ShowBuilding, and ShowProgress only updates a build that is
 * running. Closing only hides the window and cancels a running build.
 */
#include "editor/shell/build_exe_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

constexpr QSize kClientSize(258, 137);
const QColor kNavy(0, 0, 128);

// Bytes to binary megabytes with one decimal and the Russian decimal comma: 1572864 bytes gives
// "1,5".
QString Megabytes(std::uint64_t bytes) {
  return QLocale(QLocale::Russian).toString(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1);
}

}  // namespace

BuildExeWindow::BuildExeWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TForm6"));
  setWindowTitle(QStringLiteral("Создание EXE"));
  setFixedSize(kClientSize);
  setFont(stage::ClassicFont(11));
  stage::SetWindowColour(*this, Qt::white);

  info_ = new QLabel(this);
  info_->setObjectName(QStringLiteral("Label2"));
  info_->setGeometry(8, 4, 242, 58);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info_->setTextFormat(Qt::PlainText);
  QPalette navy = info_->palette();
  navy.setColor(QPalette::WindowText, kNavy);
  info_->setPalette(navy);

  path_label_ = new QLabel(QStringLiteral("Путь сохранения:"), this);
  path_label_->setGeometry(8, 62, 242, 14);

  target_ = new QLineEdit(this);
  target_->setObjectName(QStringLiteral("Edit1"));
  target_->setGeometry(8, 78, 241, 21);
  path_label_->setBuddy(target_);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("BuildProgress"));
  // Same rectangle as the path field: the two are never shown together, ShowIntro and ShowBuilding
  // swap them.
  progress_->setGeometry(8, 78, 241, 21);
  // A range of 1000 lets the bar move in tenths of a percent instead of whole percents.
  progress_->setRange(0, 1000);
  progress_->hide();

  button_ = PlaceButton(this, QStringLiteral("Создать"), QStringLiteral("BuildButton"),
                        QRect(12, 103, 233, 30));
  button_->setFont(stage::ClassicFont(16, true));
  connect(button_, &QPushButton::clicked, this, [this] {
    if (building_) {
      emit cancelRequested();
    } else {
      emit buildRequested(target_->text());
    }
  });
  // Enter in the path field presses the button, so it starts a build with the typed path.
  connect(target_, &QLineEdit::returnPressed, button_, &QPushButton::click);
}

void BuildExeWindow::ShowIntro(const QString& proposed_target) {
  building_ = false;
  info_->setText(
      QStringLiteral("Стандартно игра создается по пути:\n"
                     "~/Текстовые игры/(Имя проекта)\n"
                     "Этот путь можно изменить в поле ниже\n"
                     "Для создания нажмите кнопку \"Создать\""));
  path_label_->show();
  target_->show();
  target_->setEnabled(true);
  progress_->hide();
  button_->setText(QStringLiteral("Создать"));
  // Centred only when not already showing, so a window the author moved and left open stays where
  // it is.
  if (!isVisible()) {
    CentreOnDesktop(*this);
  }
  show();
  raise();
  activateWindow();
  // Every call with the window open sets the path field to the proposal again, replacing whatever
  // was typed.
  target_->setText(proposed_target);
}

void BuildExeWindow::ShowBuilding() {
  building_ = true;
  info_->setText(QStringLiteral("Создаю!"));
  path_label_->hide();
  target_->hide();
  progress_->setValue(0);
  progress_->show();
  button_->setText(QStringLiteral("Отменить"));
}

void BuildExeWindow::ShowProgress(const BuildProgress& progress) {
  // Reports that arrive while the intro is shown leave it untouched.
  if (!building_) {
    return;
  }
  info_->setText(QStringLiteral("Создаю!\nФайлов: %1 из %2\nМегабайт: %3 из %4")
                     .arg(progress.files_done)
                     .arg(progress.files_total)
                     .arg(Megabytes(progress.bytes_done), Megabytes(progress.bytes_total)));
  // The bar follows bytes, not files: 50 of 200 bytes gives 0.25 and a value of 250; a total of
  // zero shows 0 instead of dividing by zero.
  const double share = progress.bytes_total > 0 ? static_cast<double>(progress.bytes_done) /
                                                      static_cast<double>(progress.bytes_total)
                                                : 0.0;
  progress_->setValue(static_cast<int>(share * progress_->maximum()));
}

QString BuildExeWindow::target_text() const {
  return target_->text();
}

void BuildExeWindow::closeEvent(QCloseEvent* event) {
  // The window is only hidden; a build that runs is stopped.
  if (building_) {
    emit cancelRequested();
  }
  hide();
  // Ignoring the event keeps the widget alive and reusable; it has already been hidden above.
  event->ignore();
}

}  // namespace editor
