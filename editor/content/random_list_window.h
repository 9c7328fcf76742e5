#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace editor {

class Messenger;
class Workspace;

// `RandomListWindow` ("Рандом кадров"): the random list of one target of the
// selected frame beside a copy of the frame tree. The author adds frames from
// the tree and removes lines; each change writes the whole list at once. The
// window keeps no list of its own: it reloads whenever it becomes active and
// whenever the selected frame changes.
class RandomListWindow : public QWidget {
  Q_OBJECT

 public:
  RandomListWindow(Workspace& workspace, Messenger& messenger, QWidget* parent = nullptr);

  // Shows the window for a target: "Ответ 1" to "Ответ 4", "Диалог", or a
  // scene object's "Текст N" or "Изображение N". A visible window is hidden
  // first, so that it comes back to the front, and the list is loaded.
  void OpenFor(const QString& target);
  QString target() const;

  // Refills the tree copy and the list from the files.
  void Reload();
  // "Добавть": appends the tree copy's selected frame.
  void AddSelectedFrame();
  // "Удалить": removes the list's selected line.
  void RemoveSelectedLine();

  QListWidget& list() const { return *list_; }
  QTreeWidget& tree() const { return *tree_; }
  QLineEdit& target_field() const { return *target_field_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* BuildBottomStrip();
  void ShowList(const std::vector<std::string>& lines);
  std::vector<std::string> ListedLines() const;
  void Write(std::vector<std::string> lines, const QString& text);

  Workspace& workspace_;
  Messenger& messenger_;
  QListWidget* list_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* target_field_ = nullptr;
};

}  // namespace editor
