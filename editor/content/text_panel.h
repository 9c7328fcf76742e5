#pragma once

#include "frame_content_view.h"
#include "property_panel.h"

namespace editor {

// The "Текст" panel `text_properties`: the frame's six texts and its dialog colours.
class TextPanel : public PropertyPanel, public FrameContentView {
  Q_OBJECT

 public:
  explicit TextPanel(QWidget* parent = nullptr);

  void ShowFrame(const FrameDescription& frame) override;
};

}  // namespace editor
