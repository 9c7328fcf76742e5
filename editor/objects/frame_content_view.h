#pragma once

#include "frame_description.h"

namespace editor {

// A part of the editor that shows the selected frame: a property panel, or
// the scene objects in the frame window. `LoadFrame` hands each the frame it
// read.
class FrameContentView {
 public:
  virtual ~FrameContentView() = default;
  virtual void ShowFrame(const FrameDescription& frame) = 0;
};

}  // namespace editor
