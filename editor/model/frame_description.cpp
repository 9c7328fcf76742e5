/*
 * Reads one project frame from disk into a FrameDescription for the panels: tree lines and paths,
 * dialog record, background and dialog pictures, scene objects and random-list line counts.
 * DescribeFrame reads the frame-level files itself and leaves the objects to DescribeSceneObjects,
 * which loads them through gamedata and decodes each picture object with DescribeSceneObject.
 */
#include "editor/model/frame_description.h"

#include "editor/model/project.h"
#include "gamedata/game_folder.h"
#include "gamedata/text_list.h"
#include "imaging/picture_file.h"

namespace editor {

namespace fs = std::filesystem;
namespace names = gamedata::names;

FrameDescription DescribeFrame(const Project& project, int index,
                               const gamedata::ObjectFont& font_default) {
  FrameDescription frame;
  // Filled before the folder check, so even a description of no frame carries the tree.
  frame.tree_lines = project.tree().Lines();
  const auto folder = project.FrameFolder(index);
  if (!folder) {
    return frame;
  }
  frame.index = index;
  frame.name = project.tree().item(index).name;
  frame.path = project.FramePath(index);
  frame.folder = *folder;
  // A file of the frame that is a link out of the project reads as missing.
  const gamedata::GameFolder game = project.game_folder();
  const auto file = [&](std::string_view name) {
    return game.Readable(gamedata::FindEntry(*folder, name)).value_or(fs::path());
  };
  frame.record = gamedata::DialogRecord::Load(file(names::kDialogRecord));
  frame.background = imaging::LoadPicture(file(names::kBackgroundPicture));
  frame.dialog = imaging::LoadPicture(file(names::kDialogPicture));
  frame.objects = DescribeSceneObjects(*folder, font_default);
  // Slots 0 to 3 read the lists of answers 1 to 4; the last slot reads the dialog's.
  for (std::size_t i = 0; i < frame.random_list_lines.size(); ++i) {
    const std::string target = i + 1 < frame.random_list_lines.size()
                                   ? gamedata::AnswerRandomTarget(static_cast<int>(i) + 1)
                                   : std::string(gamedata::kDialogRandomTarget);
    const auto lines =
        gamedata::ReadTextList(gamedata::FindEntry(*folder, gamedata::RandomListFileName(target)));
    // An unreadable list counts 0 lines, like a missing one.
    frame.random_list_lines[i] = lines ? static_cast<int>(lines->size()) : 0;
  }
  return frame;
}

DescribedObject DescribeSceneObject(const fs::path& folder, const gamedata::SceneObject& object) {
  DescribedObject described{object, {}, false};
  if (object.kind == gamedata::ObjectKind::kImage) {
    const fs::path picture =
        gamedata::FindEntry(folder, gamedata::ObjectPictureFileName(object.number));
    // Decoded only when the size lookup gives 0 or more; otherwise picture stays null.
    described.picture_file = gamedata::MediaFileSize(picture) >= 0;
    if (described.picture_file) {
      described.picture = imaging::LoadPicture(picture);
    }
  }
  return described;
}

std::vector<DescribedObject> DescribeSceneObjects(const fs::path& folder,
                                                  const gamedata::ObjectFont& font_default) {
  std::vector<DescribedObject> objects;
  gamedata::LoadSceneObjects(
      folder,
      [&](const gamedata::SceneObject& object) {
        // Objects keep the order LoadSceneObjects reports them in.
        objects.push_back(DescribeSceneObject(folder, object));
      },
      font_default);
  return objects;
}

}  // namespace editor
