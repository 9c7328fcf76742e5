/*
 * Builds, from a frame's view, the ordered list of pictures to decode, each with the area it must
 * fit. It also decodes such a list in one go on the calling thread.
 */
#include "player/ui/frame_pictures.h"

#include "stage/frame_stage.h"

namespace player {

std::vector<PictureJob> PicturesToDecode(const FrameView& view) {
  std::vector<PictureJob> jobs;
  if (view.background_picture) {
    jobs.push_back({*view.background_picture, {stage::kStageSize, false}});
  }
  // The dialog box's picture is decoded only while the box is shown; the background needs only to
  // exist.
  if (view.dialog_visible && view.dialog_picture) {
    jobs.push_back({*view.dialog_picture, {stage::kDialogBoxGeometry.size(), false}});
  }
  for (const ObjectView& shown : view.objects) {
    if (shown.object.kind == gamedata::ObjectKind::kImage) {
      // Stretched over its box without keeping proportions.
      jobs.push_back({shown.picture, {QSize(shown.object.width, shown.object.height), true}});
    }
  }
  return jobs;
}

std::vector<QImage> DecodingPictureSource::Pictures(const std::vector<PictureJob>& jobs,
                                                    const std::function<void()>& meanwhile) {
  // Nothing decodes elsewhere here, so the caller's other work runs first and all decoding after
  // it. The results keep the jobs' order, one picture per job, null where loading gave nothing.
  meanwhile();
  std::vector<QImage> pictures;
  pictures.reserve(jobs.size());
  for (const PictureJob& job : jobs) {
    pictures.push_back(imaging::LoadPicture(job.file, job.fit));
  }
  return pictures;
}

}  // namespace player
