#pragma once

#include "property_panel.h"

namespace editor {

// The "Текст" panel `text_properties`: the frame's six texts and its dialog colours.
class TextPanel : public PropertyPanel {
  Q_OBJECT

 public:
  explicit TextPanel(QWidget* parent = nullptr);
};

}  // namespace editor
