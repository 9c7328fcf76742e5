#pragma once

#include <vector>

#include "editor/model/frame_tree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace editor {

// Replaces the items of `widget` by the frames of `tree`, subframes under
// their frames, every item expanded; returns the items in pre-order, so that
// an item's position is its frame index.
std::vector<QTreeWidgetItem*> FillFrameTree(QTreeWidget& widget, const FrameTree& tree);

}  // namespace editor
