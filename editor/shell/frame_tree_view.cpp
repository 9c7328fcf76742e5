#include "frame_tree_view.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

#include "frame_tree_items.h"

namespace editor {

FrameTreeView::FrameTreeView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("ep"));
  setHeaderHidden(true);
  setColumnCount(1);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setStyleSheet(QStringLiteral("QTreeView::item { height: 19px; }"));
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
            const auto found = std::find(items_.begin(), items_.end(), current);
            if (found != items_.end()) {
              emit frameChosen(static_cast<int>(found - items_.begin()));
            }
          });
}

void FrameTreeView::SetTree(const FrameTree& tree) {
  const QSignalBlocker blocker(this);
  items_ = FillFrameTree(*this, tree);
}

void FrameTreeView::Clear() {
  const QSignalBlocker blocker(this);
  clear();
  items_.clear();
}

int FrameTreeView::selected_index() const {
  const auto found = std::find(items_.begin(), items_.end(), currentItem());
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void FrameTreeView::SelectIndex(int index) {
  const QSignalBlocker blocker(this);
  setCurrentItem(item_at(index));
}

QTreeWidgetItem* FrameTreeView::item_at(int index) const {
  return index >= 0 && index < item_count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace editor
