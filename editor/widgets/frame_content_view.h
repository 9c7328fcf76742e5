#pragma once

#include "editor/model/frame_description.h"

namespace editor {

// A part of the editor that shows the selected frame: a property panel, or
// the scene objects in the frame window. `LoadFrame` hands each the frame it
// read.
class FrameContentView {
 public:
  virtual ~FrameContentView() = default;
  virtual void ShowFrame(const FrameDescription& frame) = 0;
  // `ClearFramePreview` ran while a project was opened or closed: a view that
  // mirrors the preview resets what it mirrors (the background colour box
  // goes black).
  virtual void OnPreviewCleared() {}
};

}  // namespace editor
