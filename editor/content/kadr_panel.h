#pragma once

#include "frame_content_view.h"
#include "property_panel.h"

namespace editor {

// The "Кадр" panel `kadr_properties`: the frame's music, sound, pictures and background colour.
class KadrPanel : public PropertyPanel, public FrameContentView {
  Q_OBJECT

 public:
  explicit KadrPanel(QWidget* parent = nullptr);

  void ShowFrame(const FrameDescription& frame) override;
};

}  // namespace editor
