#pragma once

#include "frame_content_view.h"
#include "property_panel.h"

namespace editor {

// The "Действия" panel `work_properties`: the answers' and the dialog's actions, random lists and
// points.
class ActionsPanel : public PropertyPanel, public FrameContentView {
  Q_OBJECT

 public:
  explicit ActionsPanel(QWidget* parent = nullptr);

  void ShowFrame(const FrameDescription& frame) override;
};

}  // namespace editor
