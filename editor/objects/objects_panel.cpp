#include "objects_panel.h"

namespace editor {

ObjectsPanel::ObjectsPanel(QWidget* parent) : PropertyPanel(PanelId::kObjects, parent) {}

}  // namespace editor
