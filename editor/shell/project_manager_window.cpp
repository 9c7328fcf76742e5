/*
 * Builds the project manager window: a list whose press, move and release handlers turn a
 * left-button drag inside the viewport into itemDropped(from, to), a sky-blue bar of three
 * buttons, and a popup menu whose actions click those buttons. Each user action leaves as a signal
 * carrying a row read from the selection. Nothing here edits projects; ShowProjects rebuilds the
 * items from a ProjectList and restores the selection.
 */
#include "editor/shell/project_manager_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/model/project_list.h"
#include "editor/widgets/window_helpers.h"
#include "stage/qt_support.h"

namespace editor {

namespace {

constexpr int kBarHeight = 33;
const QColor kSkyBlue(166, 202, 240);
const QColor kNavy(0, 0, 128);

}  // namespace

ProjectListView::ProjectListView(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("List"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setFont(stage::ClassicFont(13, true));
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, kNavy);
  setPalette(colours);
}

int ProjectListView::DropRow(const QPoint& position) const {
  const QModelIndex under = indexAt(position);
  // A point below the last item or on empty viewport space gives count(), one past the last row:
  // with three projects, a drop under them yields 3.
  return under.isValid() ? under.row() : count();
}

void ProjectListView::mousePressEvent(QMouseEvent* event) {
  // The base handler runs first so the press still selects. The drag state is reset on every
  // press, and only a left press over an item sets pressed_row_, so a press on empty space or with
  // another button never starts a drag.
  QListWidget::mousePressEvent(event);
  dragging_ = false;
  pressed_row_ = -1;
  if (event->button() == Qt::LeftButton) {
    pressed_at_ = event->position().toPoint();
    const QModelIndex under = indexAt(pressed_at_);
    pressed_row_ = under.isValid() ? under.row() : -1;
  }
}

void ProjectListView::mouseMoveEvent(QMouseEvent* event) {
  // A drag starts once, on the first move with the left button held that has gone at least the
  // platform's start-drag distance from the press point, measured as Manhattan length. With a
  // distance of 10, moving 6 right and 4 down starts it.
  if ((event->buttons() & Qt::LeftButton) && pressed_row_ >= 0 && !dragging_ &&
      (event->position().toPoint() - pressed_at_).manhattanLength() >=
          QApplication::startDragDistance()) {
    dragging_ = true;
    viewport()->setCursor(Qt::DragMoveCursor);
  }
  // The selection follows the mouse, marking the item the drop lands on.
  QListWidget::mouseMoveEvent(event);
}

void ProjectListView::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // This must be read before dragging_ is reset below. A release outside the viewport cancels the
  // move, and any release ends the drag.
  const bool dropped = dragging_ && event->button() == Qt::LeftButton &&
                       viewport()->rect().contains(event->position().toPoint());
  const int from = pressed_row_;
  if (dragging_) {
    viewport()->unsetCursor();
  }
  dragging_ = false;
  pressed_row_ = -1;
  if (dropped) {
    emit itemDropped(from, DropRow(event->position().toPoint()));
  }
}

ProjectManagerWindow::ProjectManagerWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ProjectManagerWindow"));
  setWindowTitle(QStringLiteral("Менеджер проектов"));
  setFont(stage::ClassicFont(11));
  setFixedSize(kClientSize);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  list_ = new ProjectListView(this);
  column->addWidget(list_, 1);
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem*) { emit openRequested(selected_row()); });
  connect(list_, &ProjectListView::itemDropped, this, &ProjectManagerWindow::moveRequested);
  BuildBar();
  BuildMenu();
}

void ProjectManagerWindow::BuildBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("ButtonBar"));
  bar->setFixedHeight(kBarHeight);
  stage::SetWindowColour(*bar, kSkyBlue);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(6);
  const auto button = [bar, row](const char* caption, const char* name) {
    auto* added = new QPushButton(QString::fromUtf8(caption), bar);
    added->setObjectName(QString::fromLatin1(name));
    row->addWidget(added);
    return added;
  };
  choose_ = button("Выбрать", "ChooseButton");
  add_ = button("Добавить новый", "AddButton");
  delete_ = button("Удалить", "DeleteButton");
  connect(choose_, &QPushButton::clicked, this, [this] { emit openRequested(selected_row()); });
  connect(add_, &QPushButton::clicked, this, &ProjectManagerWindow::createRequested);
  connect(delete_, &QPushButton::clicked, this, [this] { emit deleteRequested(selected_row()); });
  // layout() is the column made in the constructor, so the fixed 33-pixel bar sits under the list,
  // which takes the rest with stretch 1.
  layout()->addWidget(bar);
}

void ProjectManagerWindow::BuildMenu() {
  // BuildBar must run first, because these actions connect to the buttons' click slots.
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("ListMenu"));
  // The popup's items do what the bar's buttons do.
  for (const auto& [caption, button] : {std::pair{"Выбрать", choose_}, std::pair{"Добавить", add_},
                                        std::pair{"Удалить", delete_}}) {
    QPushButton* target = button;
    connect(menu_->addAction(QString::fromUtf8(caption)), &QAction::triggered, target,
            &QPushButton::click);
  }
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports this point in viewport coordinates, hence the mapping from the viewport.
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& place) { menu_->popup(list_->viewport()->mapToGlobal(place)); });
}

void ProjectManagerWindow::ShowProjects(const ProjectList& projects, int selected_row) {
  // clear() deletes the old items and with them the selection, which SelectRow restores below.
  list_->clear();
  for (const std::string& name : projects.names()) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), list_);
    item->setSizeHint(QSize(0, ProjectListView::kRowHeight));
  }
  SelectRow(selected_row);
}

int ProjectManagerWindow::selected_row() const {
  const QListWidgetItem* current = list_->currentItem();
  // An item can be current without being selected, as after clearSelection; that counts as no
  // choice, -1.
  return current != nullptr && current->isSelected() ? list_->row(current) : -1;
}

void ProjectManagerWindow::SelectRow(int row) {
  // A row out of range, including -1 or one past a shortened list, clears both current item and
  // selection, so selected_row then gives -1.
  if (row >= 0 && row < list_->count()) {
    list_->setCurrentRow(row);
  } else {
    list_->setCurrentRow(-1);
    list_->clearSelection();
  }
}

void ProjectManagerWindow::Present() {
  PresentCentred(*this);
}

}  // namespace editor
