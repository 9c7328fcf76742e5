#pragma once

#include <QTreeWidget>

class QLabel;

#include "editor/model/frame_tree.h"

namespace editor {

// The frame tree `ep`: the project's frames with their subframes indented
// under them. Items are addressed by their place in pre-order, which is the
// frame's index in "Кадры.txt".
class FrameTreeView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FrameTreeView(QWidget* parent = nullptr);

  // Shows `tree`, every item expanded, nothing selected; an empty tree
  // shows instead a hint of how to make the first frame.
  void SetTree(const FrameTree& tree);
  // Greys out an item whose frame cannot be used, with the reason as its
  // tool tip and accessible description.
  void MarkUnusable(int index, const QString& why);
  void Clear();
  int item_count() const { return static_cast<int>(items_.size()); }
  // The selected item's index, or -1.
  int selected_index() const;
  // Selects an item without reporting it.
  void SelectIndex(int index);
  QTreeWidgetItem* item_at(int index) const;
  // The hint an empty project shows, or nullptr while it is hidden.
  const QLabel* shown_hint() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 signals:
  // The author selected an item, by mouse or keyboard.
  void frameChosen(int index);

 private:
  std::vector<QTreeWidgetItem*> items_;  // pre-order
  QLabel* hint_ = nullptr;
};

}  // namespace editor
