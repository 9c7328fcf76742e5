/*
 * Rebuilds a tree widget from a flat, depth-tagged frame list, keeping the last item of each depth
 * as the chain of possible parents.
 */
#include "editor/widgets/frame_tree_items.h"

#include <QTreeWidget>

#include <algorithm>

namespace editor {

std::vector<QTreeWidgetItem*> FillFrameTree(QTreeWidget& widget, const FrameTree& tree) {
  widget.clear();
  std::vector<QTreeWidgetItem*> items;
  items.reserve(static_cast<std::size_t>(tree.size()));
  std::vector<QTreeWidgetItem*> parents;  // the last item of each depth
  for (const FrameTreeItem& entry : tree.items()) {
    // Depth is clamped to at least 1 and at most one below the previous item. Depths 1, 3, 2 put
    // the second item under the first, and the third item under the first as well.
    const std::size_t depth =
        std::min(static_cast<std::size_t>(std::max(entry.depth, 1)), parents.size() + 1);
    parents.resize(depth - 1);
    auto* item =
        parents.empty() ? new QTreeWidgetItem(&widget) : new QTreeWidgetItem(parents.back());
    item->setText(0, QString::fromStdString(entry.name));
    parents.push_back(item);
    items.push_back(item);
  }
  widget.expandAll();
  return items;
}

}  // namespace editor
