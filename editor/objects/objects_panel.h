#pragma once

#include "property_panel.h"

namespace editor {

// The "Объекты" panel `objects`: the selected scene object's kind, place,
// size, click action, hover colour and random list.
class ObjectsPanel : public PropertyPanel {
  Q_OBJECT

 public:
  explicit ObjectsPanel(QWidget* parent = nullptr);
};

}  // namespace editor
