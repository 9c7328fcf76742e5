/*
 * Lists what a build takes from a game folder and tells whether one path lies within another.
 * ListGameFiles walks the folder once, skipping entries and whole subtrees that are hidden, links
 * or top-level author files. The error code is shared by the walk and the per-entry checks, so any
 * failure ends the listing.
 */
#include "editor/build/game_files.h"
#include "editor/build/build_messages.h"

#include <algorithm>

#include "editor/io/file_helpers.h"
#include "gamedata/cp1251.h"
#include "gamedata/game_folder.h"

namespace editor {

namespace fs = std::filesystem;

gamedata::Result<GameFiles> ListGameFiles(const fs::path& game_folder) {
  GameFiles listed;
  std::error_code error;
  // Parents are met before their children in this walk, which gives `folders` its parents-first
  // order.
  for (auto it = fs::recursive_directory_iterator(game_folder, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    // An error while stepping or reading an entry ends the walk, and the whole listing fails
    // below.
    if (error) {
      break;
    }
    const fs::path relative = it->path().lexically_relative(game_folder);
    const std::string name = it->path().filename().string();
    const fs::file_status status = it->symlink_status(error);
    // The saved game and story map are matched without regard to case, and only at the top; the
    // player name must match exactly.
    const bool top = it.depth() == 0;
    if (error || name.front() == '.' || fs::is_symlink(status) ||
        (top && (gamedata::Utf8EqualsIgnoreCase(name, gamedata::names::kSavedGame) ||
                 gamedata::Utf8EqualsIgnoreCase(name, gamedata::names::kStoryMap) ||
                 name == gamedata::names::kPlayerExecutable))) {
      // A skipped folder is not descended into, so nothing under a hidden or linked folder is
      // taken.
      if (fs::is_directory(status)) {
        it.disable_recursion_pending();
      }
      continue;
    }
    if (fs::is_directory(status)) {
      listed.folders.push_back(relative);
    } else if (fs::is_regular_file(status)) {
      // Only the owner's execute bit counts; Fill later adds the source's mode bits anyway.
      const bool executable = (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
      listed.files.push_back({it->path(), relative, it->file_size(error), executable});
    }
  }
  if (error) {
    return gamedata::Status::Error(
        FileProblem(build_messages::kCannotReadGameFolder, game_folder, error));
  }
  return listed;
}

// True when every part of `folder` matches the start of `path`. With folder "/a/b", path "/a/b/c"
// is inside, "/a/bc" is not (the parts "b" and "bc" differ), and "/a" is not, since `folder` is
// not used up.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

}  // namespace editor
