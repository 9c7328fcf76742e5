#include "kadr_panel.h"

namespace editor {

KadrPanel::KadrPanel(QWidget* parent) : PropertyPanel(PanelId::kFrame, parent) {}

}  // namespace editor
