#include "actions_panel.h"

namespace editor {

ActionsPanel::ActionsPanel(QWidget* parent) : PropertyPanel(PanelId::kActions, parent) {}

void ActionsPanel::ShowFrame(const FrameDescription& frame) {
  (void)frame;
}

}  // namespace editor
