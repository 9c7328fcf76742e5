#include "text_panel.h"

namespace editor {

TextPanel::TextPanel(QWidget* parent) : PropertyPanel(PanelId::kText, parent) {}

void TextPanel::ShowFrame(const FrameDescription& frame) {
  (void)frame;
}

}  // namespace editor
