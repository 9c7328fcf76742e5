#pragma once

#include <QImage>

#include <filesystem>
#include <functional>
#include <vector>

#include "imaging/picture_file.h"
#include "player/core/frame_view.h"

namespace player {

// One picture of a frame as the screen shows it.
struct PictureJob {
  std::filesystem::path file;
  imaging::PictureFit fit;
};

// Every picture that showing `view` decodes, in the order it does: the
// background, the dialog box's picture, then the picture objects. The frame
// window and the pictures decoded ahead both go by this list, so that what
// is decoded ahead is exactly what the window asks for.
std::vector<PictureJob> PicturesToDecode(const FrameView& view);

// Where the frame window gets its decoded pictures: all of a frame at once,
// in the order asked for. `meanwhile` is the caller's other work, done while
// the pictures may already be decoding elsewhere.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual std::vector<QImage> Pictures(const std::vector<PictureJob>& jobs,
                                       const std::function<void()>& meanwhile) = 0;
};

// Decodes every picture when it is asked for.
class DecodingPictureSource : public PictureSource {
 public:
  std::vector<QImage> Pictures(const std::vector<PictureJob>& jobs,
                               const std::function<void()>& meanwhile) override;
};

}  // namespace player
