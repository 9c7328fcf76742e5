#include "text_panel.h"

namespace editor {

TextPanel::TextPanel(QWidget* parent) : PropertyPanel(PanelId::kText, parent) {}

}  // namespace editor
