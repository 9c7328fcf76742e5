/*
 * A tool window that runs the story check on the open project and shows one line per finding, with
 * a count or an all-clear in the summary beside a "Проверить снова" button. RunCheck stores the
 * findings in findings_ in the same order as it adds the list rows, and SelectFrameOf depends on
 * that order to turn a double-clicked row back into a frame. Opening or closing a project hides
 * the window.
 */
#include "editor/shell/story_check_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/session/workspace.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

StoryCheckWindow::StoryCheckWindow(Workspace& workspace, QWidget* parent)
    : QWidget(parent, kToolWindowFlags), workspace_(workspace) {
  setObjectName(QStringLiteral("StoryCheckWindow"));
  setWindowTitle(QStringLiteral("Проверка игры"));
  setFont(stage::ClassicFont(11));
  resize(560, 320);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("StoryCheckSummary"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("StoryCheckFindings"));
  list_->setWordWrap(true);
  list_->setToolTip(QStringLiteral("Двойной щелчок выбирает кадр"));
  // The row number is also the finding's index, because RunCheck fills findings_ and the list in
  // the same order.
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { SelectFrameOf(list_->row(item)); });
  auto* again = new QPushButton(QStringLiteral("Проверить снова"), this);
  again->setObjectName(QStringLiteral("StoryCheckAgain"));
  connect(again, &QPushButton::clicked, this, &StoryCheckWindow::RunCheck);

  auto* bottom = new QHBoxLayout;
  // The stretch factor of 1 gives the summary all the spare width, so the button keeps its natural
  // size.
  bottom->addWidget(summary_, 1);
  bottom->addWidget(again);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(list_, 1);
  layout->addLayout(bottom);

  // What it shows belongs to the project that was open.
  connect(&workspace_, &Workspace::projectClosed, this, &QWidget::hide);
  connect(&workspace_, &Workspace::projectOpened, this, &QWidget::hide);
}

void StoryCheckWindow::RunCheck() {
  // With no project open, the previous findings and list stay as they are.
  if (!workspace_.has_project()) {
    return;
  }
  const Project& project = workspace_.project();
  // findings_ is replaced before the list is rebuilt, so each row index matches a finding.
  findings_ = CheckStory(project.game_folder(), project.tree().Lines());
  list_->clear();
  for (const StoryFinding& finding : findings_) {
    list_->addItem(QString::fromStdString(FormatFinding(finding)));
  }
  // With three findings, for example, the summary reads "Найдено: 3".
  summary_->setText(findings_.empty()
                        ? QStringLiteral("Ничего не найдено: все пути игры ведут к кадрам.")
                        : QStringLiteral("Найдено: %1").arg(findings_.size()));
  BringToFront(*this);
}

void StoryCheckWindow::SelectFrameOf(int row) {
  // row() returns -1 for an item that is not in the list, so this guard also covers that case.
  if (row < 0 || row >= static_cast<int>(findings_.size()) || !workspace_.has_project()) {
    return;
  }
  const StoryFinding& finding = findings_[static_cast<std::size_t>(row)];
  const FrameTree& tree = workspace_.project().tree();
  // The tree may have changed since the check: the name decides.
  if (finding.frame >= 0 && finding.frame < tree.size() &&
      tree.item(finding.frame).name == finding.frame_name) {
    workspace_.SelectFrame(finding.frame);
  } else if (const auto found = tree.Find(finding.frame_name)) {
    workspace_.SelectFrame(*found);
  }
}

}  // namespace editor
