#pragma once

#include "property_panel.h"

namespace editor {

// The "Действия" panel `work_properties`: the answers' and the dialog's actions, random lists and
// points.
class ActionsPanel : public PropertyPanel {
  Q_OBJECT

 public:
  explicit ActionsPanel(QWidget* parent = nullptr);
};

}  // namespace editor
