/*
 * Answers a frame's file lookups from a single listing of its folder and reads the pictures a
 * presentation of the frame would show. The constructor lists the folder only when the game holds
 * it and it has at most 1024 entries; Find then searches that listing, exact spelling first, and
 * checks links and entries of unknown type through GameFolder::Readable. ReadFramePictures fills a
 * FrameView from those lookups, and PicturesOfFrame ties it together for one frame line.
 */
#include "player/core/frame_files.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "gamedata/cp1251.h"
#include "gamedata/scene_objects.h"

namespace player {

namespace fs = std::filesystem;
namespace names = gamedata::names;

namespace {

// A frame folder holds a few dozen files; one with many more is not listed.
constexpr std::size_t kListedEntries = 1024;

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

FrameFiles::FrameFiles(const gamedata::GameFolder& game, std::optional<fs::path> folder)
    : game_(game), folder_(std::move(folder)) {
  // entries_ stays empty here, so Find looks up each name on its own through FindEntry and
  // Readable, or gives nothing without a folder.
  if (!folder_ || !game_.HoldsFolder(*folder_)) {
    return;
  }
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder_->c_str()));
  if (!dir) {
    return;
  }
  std::vector<Entry> entries;
  while (const dirent* entry = ::readdir(dir.get())) {
    // Only a 1025th entry stops the listing: at exactly 1024 the next readdir ends the loop.
    // Returning leaves entries_ empty, dropping the partial list; "." and ".." count too.
    if (entries.size() == kListedEntries) {
      return;
    }
    entries.push_back({entry->d_name, entry->d_type});
  }
  entries_ = std::move(entries);
}

std::optional<fs::path> FrameFiles::Find(std::string_view name) const {
  if (!folder_) {
    return std::nullopt;
  }
  if (!entries_) {
    return game_.Readable(gamedata::FindEntry(*folder_, name));
  }
  // The exact spelling is searched first so that, of two names differing only in case, the exact
  // one wins.
  auto found = std::find_if(entries_->begin(), entries_->end(),
                            [name](const Entry& e) { return e.name == name; });
  if (found == entries_->end()) {
    found = std::find_if(entries_->begin(), entries_->end(), [name](const Entry& e) {
      return gamedata::Utf8EqualsIgnoreCase(e.name, name);
    });
  }
  if (found == entries_->end()) {
    return std::nullopt;
  }
  const fs::path path = *folder_ / found->name;
  // A plain file in a folder inside the game is the game's own; a link is
  // followed only into the game, and nothing else is read at all.
  switch (found->type) {
    // A plain file is returned unchecked because a listing exists only for a folder the game
    // holds.
    case DT_REG:
      return path;
    case DT_LNK:
    // DT_UNKNOWN comes from file systems that do not report entry types, so the path is checked
    // like a link.
    case DT_UNKNOWN:
      return game_.Readable(path);
    // Folders, FIFOs, devices and sockets are never read.
    default:
      return std::nullopt;
  }
}

gamedata::IniDocument FrameFiles::Ini(std::string_view name) const {
  const auto path = Find(name);
  return path ? gamedata::IniDocument::Load(*path) : gamedata::IniDocument();
}

void ReadFramePictures(const FrameFiles& files, const gamedata::DialogRecord& record,
                       FrameView& view) {
  if (record.shows_background()) {
    view.background_picture = files.Find(names::kBackgroundPicture);
  }
  view.dialog_visible = record.shows_dialog();
  if (record.shows_dialog()) {
    view.dialog_picture = files.Find(names::kDialogPicture);
  }
  namespace object_files = gamedata::object_files;
  const gamedata::IniDocument depth_list = files.Ini(object_files::kDepthList);
  // Without the depth section no scene objects are read; the background and dialog pictures set
  // above are kept.
  if (!depth_list.HasSection(object_files::kDepthSection)) {
    return;
  }
  gamedata::LoadSceneObjects(
      depth_list, files.Ini(object_files::kImageObjects), files.Ini(object_files::kTextObjects),
      [&](const gamedata::SceneObject& object) {
        // A text object keeps an empty picture path.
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
  // A frame line with no folder gives FrameFiles nothing to find, so every picture is absent and
  // every document empty.
  const FrameFiles files(game, game.FrameFolder(frame_line));
  FrameView view;
  ReadFramePictures(files, gamedata::DialogRecord::Read(files.Ini(names::kDialogRecord)), view);
  return view;
}

}  // namespace player
