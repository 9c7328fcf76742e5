#include "objects_panel.h"

namespace editor {

ObjectsPanel::ObjectsPanel(QWidget* parent) : PropertyPanel(PanelId::kObjects, parent) {}

void ObjectsPanel::ShowFrame(const FrameDescription& frame) {
  (void)frame;
}

}  // namespace editor
