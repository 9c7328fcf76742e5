#include "kadr_panel.h"

namespace editor {

KadrPanel::KadrPanel(QWidget* parent) : PropertyPanel(PanelId::kFrame, parent) {}

void KadrPanel::ShowFrame(const FrameDescription& frame) {
  (void)frame;
}

}  // namespace editor
