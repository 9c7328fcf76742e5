#pragma once

#include <QListWidget>
#include <QWidget>

class QMenu;
class QPushButton;

namespace editor {

class ProjectList;

// The project list `List`: names in bold navy on white, reordered by
// dragging one item onto another with the mouse. Only a drag that starts in
// the list itself ends in it. It reports the drop and moves nothing itself:
// the list is shown again from the documents.
class ProjectListView : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 16;

  explicit ProjectListView(QWidget* parent = nullptr);

  // The row a drop at `position` (in the viewport) moves the dragged item
  // to: the row of the item under it, or the end below the last one.
  int DropRow(const QPoint& position) const;
  bool dragging() const { return dragging_; }

 signals:
  void itemDropped(int from, int to);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int pressed_row_ = -1;
  QPoint pressed_at_;
  bool dragging_ = false;
};

// `ProjectManagerWindow`: the installation's projects, to open, add, delete
// and reorder. It shows the list it is given and reports what the author
// asked for; the questions and the work are its controller's.
class ProjectManagerWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{341, 453};

  explicit ProjectManagerWindow(QWidget* parent = nullptr);

  // Shows the names in list order and selects `selected_row` (-1: none).
  void ShowProjects(const ProjectList& projects, int selected_row);
  int selected_row() const;
  void SelectRow(int row);

  // Shows the window at the centre of the desktop, in front.
  void Present();

  ProjectListView& list() { return *list_; }
  QPushButton* choose_button() const { return choose_; }
  QPushButton* add_button() const { return add_; }
  QPushButton* delete_button() const { return delete_; }
  QMenu* list_menu() const { return menu_; }

 signals:
  // "Выбрать" or a double click: open the project in `row` (-1: none chosen).
  void openRequested(int row);
  // "Добавить новый".
  void createRequested();
  // "Удалить" for the project in `row` (-1: none chosen).
  void deleteRequested(int row);
  // The item in `from` was dragged onto `to`.
  void moveRequested(int from, int to);

 private:
  void BuildBar();
  void BuildMenu();

  ProjectListView* list_ = nullptr;
  QPushButton* choose_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace editor
