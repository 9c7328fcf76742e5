#pragma once

#include "property_panel.h"

namespace editor {

// The "Кадр" panel `kadr_properties`: the frame's music, sound, pictures and background colour.
class KadrPanel : public PropertyPanel {
  Q_OBJECT

 public:
  explicit KadrPanel(QWidget* parent = nullptr);
};

}  // namespace editor
