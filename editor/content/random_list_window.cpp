/*
 * Shows and edits the random list of one target of the selected frame. The left list holds the
 * lines, and the right tree is a copy of the project's frame tree to pick from. `Reload` pulls
 * both from the workspace. `AddSelectedFrame` and `RemoveSelectedLine` change the list on screen
 * first. `Write` then sends the whole list, as read back by `ListedLines`, as one workspace
 * command. Each load and write takes the target name from the read-only field, which `OpenFor`
 * fills before it loads.
 */
#include "editor/content/random_list_window.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/commands/random_list_edits.h"
#include "editor/model/random_list.h"
#include "editor/session/workspace.h"
#include "editor/widgets/frame_tree_items.h"
#include "editor/widgets/messenger.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

RandomListWindow::RandomListWindow(Workspace& workspace, Messenger& messenger, QWidget* parent)
    : QWidget(parent, kToolWindowFlags), workspace_(workspace), messenger_(messenger) {
  setObjectName(QStringLiteral("TForm10"));
  setWindowTitle(QStringLiteral("Рандом кадров"));
  setFont(stage::ClassicFont(11));
  resize(443, 373);

  auto* top = new QWidget(this);
  top->setFixedHeight(17);
  auto* list_label = new QLabel(QStringLiteral("Список рандома"), top);
  list_label->move(8, 1);
  auto* tree_label = new QLabel(QStringLiteral("Список кадров проекта"), top);
  tree_label->move(192, 1);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("RandomList"));
  // Right-clicking the list offers the same removal as the "Удалить" button, because the context
  // menu policy below shows the widget's own actions.
  auto* remove_item = new QAction(QStringLiteral("Удалить"), list_);
  list_->addAction(remove_item);
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(remove_item, &QAction::triggered, this, &RandomListWindow::RemoveSelectedLine);

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("FrameTreeCopy"));
  tree_->setHeaderHidden(true);
  tree_->setStyleSheet(
      QStringLiteral("QTreeView { background: palette(light); }"
                     "QTreeView::item { height: 19px; }"));
  // Right-clicking the tree offers the same addition as the "Добавть" button.
  auto* add_item = new QAction(QStringLiteral("Добавить"), tree_);
  tree_->addAction(add_item);
  tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(add_item, &QAction::triggered, this, &RandomListWindow::AddSelectedFrame);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setHandleWidth(8);
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(list_);
  splitter->addWidget(tree_);
  // The list starts 177 pixels wide, and the tree gets the rest of the 443-pixel window less the
  // 8-pixel handle: 443 - 177 - 8 = 258. Only the tree grows when the window widens.
  splitter->setSizes({177, 443 - 177 - 8});
  splitter->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(splitter, 1);
  layout->addWidget(BuildBottomStrip());

  // A hidden window ignores frame changes; it loads again through `OpenFor` or when it is
  // activated.
  connect(&workspace_, &Workspace::frameSelected, this, [this] {
    if (isVisible()) {
      Reload();
    }
  });
  // What it shows belongs to the project that was open.
  connect(&workspace_, &Workspace::projectClosed, this, &QWidget::hide);
  connect(&workspace_, &Workspace::projectOpened, this, &QWidget::hide);
}

QWidget* RandomListWindow::BuildBottomStrip() {
  auto* bottom = new QWidget(this);
  bottom->setFixedHeight(37);
  // The spelling of the original window.
  auto* add = PlaceButton(bottom, QStringLiteral("Добавть"), QStringLiteral("AddButton"),
                          QRect(8, 8, 105, 22));
  connect(add, &QPushButton::clicked, this, &RandomListWindow::AddSelectedFrame);
  auto* remove = PlaceButton(bottom, QStringLiteral("Удалить"), QStringLiteral("DeleteButton"),
                             QRect(120, 8, 97, 22));
  connect(remove, &QPushButton::clicked, this, &RandomListWindow::RemoveSelectedLine);
  auto* label = new QLabel(QStringLiteral("Объект:"), bottom);
  label->move(238, 11);
  target_field_ = new QLineEdit(bottom);
  target_field_->setObjectName(QStringLiteral("TargetField"));
  // The target can only be set through `OpenFor`, so the author cannot retarget an open window by
  // typing.
  target_field_->setReadOnly(true);
  // Room for the caption in a font wider than the classic one.
  target_field_->setGeometry(288, 8, 146, 21);
  label->setBuddy(target_field_);
  return bottom;
}

void RandomListWindow::OpenFor(const QString& target) {
  if (isVisible()) {
    hide();
  }
  // The field is filled before `Reload`, which reads the target back from it.
  target_field_->setText(target);
  BringToFront(*this);
  Reload();
}

QString RandomListWindow::target() const {
  return target_field_->text();
}

void RandomListWindow::Reload() {
  // With no project, both views are emptied and nothing is read.
  if (!workspace_.has_project()) {
    tree_->clear();
    list_->clear();
    return;
  }
  // The tree copy is rebuilt on each reload, so frames added to the project since the last load
  // appear.
  FillFrameTree(*tree_, workspace_.project().tree());
  // The list from the files replaces whatever was on screen, including a change whose write
  // failed.
  ShowList(
      LoadRandomList(workspace_.project(), workspace_.selected_frame(), target().toStdString()));
}

void RandomListWindow::ShowList(const std::vector<std::string>& lines) {
  list_->clear();
  for (const std::string& line : lines) {
    list_->addItem(QString::fromStdString(line));
  }
}

// The rows are read top to bottom, and this order on screen is the order that gets written.
std::vector<std::string> RandomListWindow::ListedLines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(list_->count()));
  for (int row = 0; row < list_->count(); ++row) {
    lines.push_back(list_->item(row)->text().toStdString());
  }
  return lines;
}

void RandomListWindow::AddSelectedFrame() {
  const std::string target_name = target().toStdString();
  QTreeWidgetItem* selected = tree_->currentItem();
  // With a target set but no frame picked, nothing happens and no message is shown. With no
  // target, the check below still runs, with an empty frame name.
  if (!target_name.empty() && selected == nullptr) {
    return;
  }
  std::vector<std::string> lines = ListedLines();
  const std::string name = selected != nullptr ? selected->text(0).toStdString() : std::string();
  // On a refusal, its text is shown in a box, and neither the list nor the files change.
  if (const auto refusal = RandomListRefusal(target_name, lines, name)) {
    messenger_.ShowBox(std::string(*refusal));
    return;
  }
  // The frame goes at the end of both the vector and the widget, so the two keep the same order.
  lines.push_back(name);
  list_->addItem(QString::fromStdString(name));
  Write(std::move(lines), QStringLiteral("Рандом: добавить ") + selected->text(0));
}

void RandomListWindow::RemoveSelectedLine() {
  // `currentRow` is -1 when no row is current, and then there is nothing to remove.
  const int row = list_->currentRow();
  if (row < 0) {
    return;
  }
  const QString removed = list_->item(row)->text();
  // `takeItem` only detaches the row from the widget; `delete` frees it. `ListedLines` then reads
  // the list without it.
  delete list_->takeItem(row);
  Write(ListedLines(), QStringLiteral("Рандом: удалить ") + removed);
}

void RandomListWindow::Write(std::vector<std::string> lines, const QString& text) {
  // With no project, nothing is written and the list on screen keeps the change.
  if (!workspace_.has_project()) {
    return;
  }
  const gamedata::Status written = workspace_.Run(MakeRandomListEdit(
      SelectedFrame(workspace_), target().toStdString(), std::move(lines), text));
  if (!written.ok()) {
    // The window keeps the change; the file does not have it.
    messenger_.ShowBox(written.message());
  }
}

void RandomListWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // `ActivationChange` arrives both when the window gains activation and when it loses it;
  // `isActiveWindow` keeps only gaining it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    Reload();
  }
}

}  // namespace editor
