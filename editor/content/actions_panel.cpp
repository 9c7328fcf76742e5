#include "actions_panel.h"

namespace editor {

ActionsPanel::ActionsPanel(QWidget* parent) : PropertyPanel(PanelId::kActions, parent) {}

}  // namespace editor
