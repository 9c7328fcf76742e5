#pragma once

#include "frame_content_view.h"
#include "property_panel.h"

namespace editor {

// The "Объекты" panel `objects`: the selected scene object's kind, place,
// size, click action, hover colour and random list.
class ObjectsPanel : public PropertyPanel, public FrameContentView {
  Q_OBJECT

 public:
  explicit ObjectsPanel(QWidget* parent = nullptr);

  void ShowFrame(const FrameDescription& frame) override;
};

}  // namespace editor
