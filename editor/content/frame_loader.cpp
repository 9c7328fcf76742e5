/*
 * Reloads the selected frame on each selection signal. It clears the preview and retitles the
 * frame window, then hands the one description to every registered view in order.
 */
#include "editor/content/frame_loader.h"

#include "editor/session/workspace.h"
#include "editor/widgets/frame_content_view.h"
#include "editor/widgets/frame_window.h"

namespace editor {

FrameLoader::FrameLoader(Workspace& workspace, FrameWindow& frame_window,
                         std::vector<FrameContentView*> views, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      frame_window_(frame_window),
      views_(std::move(views)) {
  connect(&workspace_, &Workspace::frameSelected, this, [this](int index) {
    // A negative index means no frame is selected, so nothing is read and the views keep what they
    // show.
    if (index >= 0) {
      LoadFrame();
    }
  });
}

void FrameLoader::LoadFrame() {
  const FrameDescription frame = workspace_.DescribeSelectedFrame();
  frame_window_.ClearPreview();
  frame_window_.setWindowTitle(QString::fromStdString(frame.name));
  for (FrameContentView* view : views_) {
    view->ShowFrame(frame);
  }
}

}  // namespace editor
