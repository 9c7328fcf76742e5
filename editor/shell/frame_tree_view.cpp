/*
 * Shows a FrameTree as a single-column tree widget and keeps items_, its items in pre-order, so
 * each frame index maps to exactly one item. SetTree rebuilds every item from the tree and Clear
 * empties it; both, like SelectIndex, block signals, so only the author's own moves of the current
 * item emit frameChosen. An empty tree is covered by a hint label laid over the viewport and
 * resized with it.
 */
#include "editor/shell/frame_tree_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <set>

#include "editor/widgets/assistive_input.h"
#include "editor/widgets/frame_tree_items.h"

namespace editor {

FrameTreeView::FrameTreeView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("ep"));
  setHeaderHidden(true);
  setColumnCount(1);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setStyleSheet(QStringLiteral("QTreeView::item { height: 19px; }"));
  TreatSelectionAsCurrent(*this);
  hint_ = new QLabel(QStringLiteral("В проекте пока нет кадров. Первый кадр создаёт меню "
                                    "«Кадр» → «Новый кадр»."),
                     viewport());
  hint_->setObjectName(QStringLiteral("EmptyProjectHint"));
  hint_->setWordWrap(true);
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setMargin(8);
  hint_->hide();
  // Items not in items_ are ignored; the index sent is the item's position in pre-order.
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
            const auto found = std::find(items_.begin(), items_.end(), current);
            if (found != items_.end()) {
              emit frameChosen(static_cast<int>(found - items_.begin()));
            }
          });
}

void FrameTreeView::SetTree(const FrameTree& tree) {
  // Blocks currentItemChanged while the items are replaced, so a rebuild never reports a choice.
  const QSignalBlocker blocker(this);
  // Frames the author folded stay folded when the tree changes.
  std::set<QString> folded;
  // Folded frames are remembered by their text, so frames that share a name fold together and a
  // renamed frame loses its folded state.
  for (QTreeWidgetItem* item : items_) {
    if (item->childCount() > 0 && !item->isExpanded()) {
      folded.insert(item->text(0));
    }
  }
  items_ = FillFrameTree(*this, tree);
  // The hint is sized to the viewport now as well as on each resize.
  hint_->setVisible(items_.empty());
  hint_->setGeometry(viewport()->rect());
  for (QTreeWidgetItem* item : items_) {
    if (folded.count(item->text(0)) > 0) {
      item->setExpanded(false);
    }
  }
}

// An index out of range does nothing, since item_at returns nullptr.
void FrameTreeView::MarkUnusable(int index, const QString& why) {
  if (QTreeWidgetItem* item = item_at(index)) {
    item->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
    item->setToolTip(0, why);
    item->setData(0, Qt::AccessibleDescriptionRole, why);
  }
}

void FrameTreeView::Clear() {
  const QSignalBlocker blocker(this);
  clear();
  items_.clear();
  hint_->hide();
}

int FrameTreeView::selected_index() const {
  // A null current item, or one not in items_, gives -1.
  const auto found = std::find(items_.begin(), items_.end(), currentItem());
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void FrameTreeView::SelectIndex(int index) {
  const QSignalBlocker blocker(this);
  QTreeWidgetItem* item = item_at(index);
  // The selected frame is always in sight, a new subframe of a folded frame
  // included.
  for (QTreeWidgetItem* up = item != nullptr ? item->parent() : nullptr; up != nullptr;
       up = up->parent()) {
    up->setExpanded(true);
  }
  setCurrentItem(item);
  if (item != nullptr) {
    scrollToItem(item);
  }
}

const QLabel* FrameTreeView::shown_hint() const {
  return hint_->isHidden() ? nullptr : hint_;
}

void FrameTreeView::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  hint_->setGeometry(viewport()->rect());
}

// Bounds-checked lookup: -1, or any index at or past item_count, gives nullptr.
QTreeWidgetItem* FrameTreeView::item_at(int index) const {
  return index >= 0 && index < item_count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace editor
