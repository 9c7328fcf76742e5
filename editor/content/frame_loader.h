#pragma once

#include <QObject>

#include <vector>

namespace editor {

class FrameContentView;
class FrameWindow;
class Workspace;

// `LoadFrame`: whenever a frame is selected, reads it once through the
// workspace, clears the preview and hands the description to every view in
// the order the panels are filled. Selecting the same frame again reads it
// again from disk.
class FrameLoader : public QObject {
  Q_OBJECT

 public:
  FrameLoader(Workspace& workspace, FrameWindow& frame_window, std::vector<FrameContentView*> views,
              QObject* parent = nullptr);

  void LoadFrame();

 private:
  Workspace& workspace_;
  FrameWindow& frame_window_;
  std::vector<FrameContentView*> views_;
};

}  // namespace editor
