#include "frame_files.h"

#include "gamedata/scene_objects.h"

namespace player {

namespace fs = std::filesystem;
namespace names = gamedata::names;

FrameFiles::FrameFiles(const gamedata::GameFolder& game, std::optional<fs::path> folder)
    : game_(game), folder_(std::move(folder)) {}

std::optional<fs::path> FrameFiles::Find(std::string_view name) const {
  if (!folder_) {
    return std::nullopt;
  }
  return game_.Readable(gamedata::FindEntry(*folder_, name));
}

gamedata::IniDocument FrameFiles::Ini(std::string_view name) const {
  const auto path = Find(name);
  return path ? gamedata::IniDocument::Load(*path) : gamedata::IniDocument();
}

void ReadFramePictures(const FrameFiles& files, const gamedata::DialogRecord& record,
                       FrameView& view) {
  view.background_picture.reset();
  view.dialog_picture.reset();
  view.objects.clear();
  if (record.shows_background()) {
    view.background_picture = files.Find(names::kBackgroundPicture);
  }
  view.dialog_visible = record.shows_dialog();
  if (record.shows_dialog()) {
    view.dialog_picture = files.Find(names::kDialogPicture);
  }
  namespace object_files = gamedata::object_files;
  const gamedata::IniDocument depth_list = files.Ini(object_files::kDepthList);
  if (!depth_list.HasSection(object_files::kDepthSection)) {
    return;
  }
  gamedata::LoadSceneObjects(
      depth_list, files.Ini(object_files::kImageObjects), files.Ini(object_files::kTextObjects),
      [&](const gamedata::SceneObject& object) {
        ObjectView shown{object, {}};
        if (object.kind == gamedata::ObjectKind::kImage) {
          const auto picture = files.Find(gamedata::ObjectPictureFileName(object.number));
          if (!picture) {
            return;  // not shown, though its number is used up
          }
          shown.picture = *picture;
        }
        view.objects.push_back(std::move(shown));
      });
}

FrameView PicturesOfFrame(const gamedata::GameFolder& game, std::string_view frame_line) {
  const FrameFiles files(game, game.FrameFolder(frame_line));
  FrameView view;
  ReadFramePictures(files, gamedata::DialogRecord::Read(files.Ini(names::kDialogRecord)), view);
  return view;
}

}  // namespace player
